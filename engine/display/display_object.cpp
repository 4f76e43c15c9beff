/*
 * Keeps a node's pose, size and reference point, and converts points between its own units and
 * content coordinates by walking the parent chain. Every step of that walk uses the same local
 * transform, so drawing positions, hit tests and reference point changes agree. Bounds and anchor
 * are virtual, which lets the same code serve groups, whose size comes from their children.
 * Changes of pose made by the game end in moved(), which tells an attached body; the pose coming
 * from physics does not.
 */
#include "engine/display/display_object.h"

#include <algorithm>
#include <array>

#include "engine/core/app.h"
#include "engine/display/group.h"
#include "engine/display/transform.h"
#include "engine/loop/transitions.h"
#include "engine/physics/physics.h"
#include "engine/touch/touch.h"

namespace engine {
namespace {

// Maps the object's own units to its parent's: the anchor lands on (x, y) and everything else
// turns about it.
Affine localTransform(const DisplayObject& object, double anchorX, double anchorY) {
    return Affine::place(object.x(), object.y(), Turn::degrees(object.rotation()), anchorX, anchorY);
}

}  // namespace

DisplayObject::DisplayObject(double width, double height) : width_(width), height_(height) {}

// Derived parts are already destroyed here, so a virtual call would reach this class's versions.
// Touch and transitions are told first because they may still refer to the object; with no App
// there is nobody to tell.
DisplayObject::~DisplayObject() {
    if (App* app = App::currentOrNull()) {
        app->touch().forgetObject(*this);
        app->transitions().forgetObject(*this);
    }
    body_.reset();
}

void DisplayObject::moved() {
    if (body_) body_->objectMoved();
}

void DisplayObject::setX(double x) {
    x_ = x;
    moved();
}

void DisplayObject::setY(double y) {
    y_ = y;
    moved();
}

// Both coordinates are stored before the body hears of it, so it does not see the new x with the
// old y.
void DisplayObject::setPosition(double x, double y) {
    x_ = x;
    y_ = y;
    moved();
}

void DisplayObject::setRotation(double degrees) {
    rotation_ = degrees;
    moved();
}

void DisplayObject::setPoseFromPhysics(double x, double y, double rotation) {
    x_ = x;
    y_ = y;
    rotation_ = rotation;
}

void DisplayObject::setSize(double width, double height) {
    width_ = width;
    height_ = height;
}

DisplayObject::Bounds DisplayObject::localBounds() const {
    return {-width_ / 2, -height_ / 2, width_ / 2, height_ / 2};
}

double DisplayObject::contentWidth() const {
    Bounds b = localBounds();
    return b.right - b.left;
}

double DisplayObject::contentHeight() const {
    Bounds b = localBounds();
    return b.bottom - b.top;
}

// Turns the 0 to 1 fractions into units centred on zero: at width 80, a refX_ of 0 gives -40 and
// 0.5 gives 0.
void DisplayObject::anchor(double& localX, double& localY) const {
    localX = (refX_ - 0.5) * width_;
    localY = (refY_ - 0.5) * height_;
}

namespace {

// The axis-aligned box around `b` turned by `turn` about the origin: its width and height.
std::array<double, 2> turnedSize(const DisplayObject::Bounds& b, Turn turn) {
    const std::array<std::array<double, 2>, 4> corners{
        {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The first corner seeds all four limits. Starting from 0 would pull the origin into the box:
    // a group spanning x 100 to 180 would report 180 wide instead of 80.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        double x = turn.cos * corners[i][0] - turn.sin * corners[i][1];
        double y = turn.sin * corners[i][0] + turn.cos * corners[i][1];
        if (i == 0 || x < minX) minX = x;
        if (i == 0 || x > maxX) maxX = x;
        if (i == 0 || y < minY) minY = y;
        if (i == 0 || y > maxY) maxY = y;
    }
    return {maxX - minX, maxY - minY};
}

}  // namespace

// Only the object's own rotation counts here; those of its ancestors are left out.
double DisplayObject::width() const { return turnedSize(localBounds(), Turn::degrees(rotation_))[0]; }

double DisplayObject::height() const { return turnedSize(localBounds(), Turn::degrees(rotation_))[1]; }

void DisplayObject::setReferencePoint(ReferencePoint point) {
    double fx = 0.5, fy = 0.5;
    switch (point) {
        case ReferencePoint::center: break;
        case ReferencePoint::topLeft: fx = 0, fy = 0; break;
        case ReferencePoint::topCenter: fy = 0; break;
        case ReferencePoint::topRight: fx = 1, fy = 0; break;
        case ReferencePoint::centerLeft: fx = 0; break;
        case ReferencePoint::centerRight: fx = 1; break;
        case ReferencePoint::bottomLeft: fx = 0, fy = 1; break;
        case ReferencePoint::bottomCenter: fy = 1; break;
        case ReferencePoint::bottomRight: fx = 1, fy = 1; break;
    }
    Bounds b = localBounds();
    double newAnchorX = b.left + fx * (b.right - b.left);
    double newAnchorY = b.top + fy * (b.bottom - b.top);
    // Where the new reference point lies now, in the parent's units: x/y move there.
    double ax = 0, ay = 0;
    // The old anchor has to be read before refX_ and refY_ change, since x and y still refer to
    // it. An 80 x 10 picture at (100, 50) given topLeft has its new anchor at (-40, -5), so x and
    // y become (60, 45); turned by 90 degrees they become (105, 10).
    anchor(ax, ay);
    localTransform(*this, ax, ay).apply(newAnchorX, newAnchorY, x_, y_);
    refX_ = fx;
    refY_ = fy;
    // A group stores the point in its own units instead of as a fraction, so children added later
    // change its bounds without shifting the point it turns about.
    if (auto* group = dynamic_cast<Group*>(this)) {
        group->anchorX_ = newAnchorX;
        group->anchorY_ = newAnchorY;
    }
    moved();
}

// For a picture this is 0 until the reference point changes; 80 wide with topLeft gives 40. A
// group can be off centre from the start, as its anchor begins at its origin.
double DisplayObject::centreOffsetX() const {
    Bounds b = localBounds();
    double ax = 0, ay = 0;
    anchor(ax, ay);
    return (b.left + b.right) / 2 - ax;
}

double DisplayObject::centreOffsetY() const {
    Bounds b = localBounds();
    double ax = 0, ay = 0;
    anchor(ax, ay);
    return (b.top + b.bottom) / 2 - ay;
}

void DisplayObject::localToContent(double localX, double localY, double& contentX,
                                   double& contentY) const {
    double x = localX, y = localY;
    // Each pass takes the point from one node's units to its parent's. The root's own transform is
    // applied too.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        double ax = 0, ay = 0;
        o->anchor(ax, ay);
        localTransform(*o, ax, ay).apply(x, y, x, y);
    }
    contentX = x;
    contentY = y;
}

void DisplayObject::contentToLocal(double contentX, double contentY, double& localX,
                                   double& localY) const {
    // Undoes localToContent in reverse order: the recursion reaches the root first, then each
    // level on the way back removes its own transform.
    if (parent_)
        parent_->contentToLocal(contentX, contentY, localX, localY);
    else
        localX = contentX, localY = contentY;
    double ax = 0, ay = 0;
    anchor(ax, ay);
    localTransform(*this, ax, ay).applyInverse(localX, localY, localX, localY);
}

double DisplayObject::contentCentreX() const {
    Bounds b = localBounds();
    double x = 0, y = 0;
    localToContent((b.left + b.right) / 2, (b.top + b.bottom) / 2, x, y);
    return x;
}

double DisplayObject::contentCentreY() const {
    Bounds b = localBounds();
    double x = 0, y = 0;
    localToContent((b.left + b.right) / 2, (b.top + b.bottom) / 2, x, y);
    return y;
}

// The sum is not wrapped, so 350 in a parent and 20 here give 370.
double DisplayObject::contentRotation() const {
    double sum = 0;
    for (const DisplayObject* o = this; o; o = o->parent_) sum += o->rotation_;
    return sum;
}

// The point is brought into unrotated units, so a plain range check works for a turned object.
// Edges count as inside, and visibility is left to the caller.
bool DisplayObject::contains(double contentX, double contentY) const {
    double x = 0, y = 0;
    contentToLocal(contentX, contentY, x, y);
    Bounds b = localBounds();
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

void DisplayObject::removeSelf() {
    if (!parent_) return;  // the stage stays
    parent_->release(*this);  // the returned owner destroys us here
}

bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    if (!touchListener_) return false;
    // The listener may remove this object: call a copy so that it outlives the call.
    TouchListener listener = touchListener_;
    // No member may be read after this call, as the object may be gone by then.
    return listener(event);
}

// A body attached earlier is destroyed by the assignment.
void DisplayObject::attachBody(std::unique_ptr<Body> body) { body_ = std::move(body); }

// Leaves body_ null, so later moves reach no body; the caller now owns it.
std::unique_ptr<Body> DisplayObject::detachBody() { return std::move(body_); }

}  // namespace engine

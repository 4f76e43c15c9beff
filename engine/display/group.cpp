/*
 * Holds child nodes in a vector whose order is the drawing order, and moves them between groups by
 * passing on their owning pointer. Adopting sets the parent link and releasing clears it, so link
 * and ownership stay in step. Drawing, hit tests and bounds recurse through nested groups; the
 * first two skip hidden children, while bounds include them.
 */
#include "engine/display/group.h"

#include <algorithm>
#include <array>

#include "engine/display/transform.h"

namespace engine {

Group::Group() : DisplayObject(0, 0) {}

Group::~Group() { removeAll(); }

void Group::removeAll() {
    // One at a time from the top, so that a destructor that looks at this group sees it whole.
    while (!children_.empty()) {
        std::unique_ptr<DisplayObject> last = std::move(children_.back());
        children_.pop_back();
        // The child is out of the list and unlinked before its destructor runs.
        last->parent_ = nullptr;
        last.reset();
    }
}

void Group::adoptImpl(std::unique_ptr<DisplayObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

// Gives up ownership without destroying the child; the others keep their order. Null, with nothing
// changed, when it is not a direct child.
std::unique_ptr<DisplayObject> Group::release(DisplayObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<DisplayObject>& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<DisplayObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Group::insert(DisplayObject& child) {
    // A group can't go inside itself or its own descendants.
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o == &child) return;
    if (!child.parent_) return;  // the stage stays the root
    // Release runs before the push, so a child already in this group simply moves to the top.
    adoptImpl(child.parent_->release(child));
}

// With duplicate ids the first one met wins, hidden or not. The group's own id is not tested.
DisplayObject* Group::findById(const std::string& id) {
    for (const auto& child : children_) {
        if (child->id() == id) return child.get();
        if (auto* group = dynamic_cast<Group*>(child.get()))
            if (DisplayObject* found = group->findById(id)) return found;
    }
    return nullptr;
}

bool Group::contains(double contentX, double contentY) const {
    return std::any_of(children_.begin(), children_.end(), [&](const auto& child) {
        return child->isVisible() && child->contains(contentX, contentY);
    });
}

void Group::draw(Renderer& renderer) const {
    for (const auto& child : children_)
        if (child->isVisible()) child->draw(renderer);
}

// An unrotated 80 x 10 picture centred at (100, 50) gives 60, 45, 140, 55. A nested group
// contributes the turned corners of its own box, which can be looser than its pictures. With no
// children the result is all zeros.
DisplayObject::Bounds Group::localBounds() const {
    Bounds all;
    bool first = true;
    for (const auto& child : children_) {
        Bounds b = child->localBounds();
        double ax = 0, ay = 0;
        child->anchor(ax, ay);
        Affine place = Affine::place(child->x(), child->y(), Turn::degrees(child->rotation()), ax, ay);
        const std::array<std::array<double, 2>, 4> corners{
            {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}};
        for (const auto& corner : corners) {
            double x = 0, y = 0;
            place.apply(corner[0], corner[1], x, y);
            if (first) {
                all = {x, y, x, y};
                first = false;
            }
            all.left = std::min(all.left, x);
            all.right = std::max(all.right, x);
            all.top = std::min(all.top, y);
            all.bottom = std::max(all.bottom, y);
        }
    }
    return all;
}

void Group::anchor(double& localX, double& localY) const {
    localX = anchorX_;
    localY = anchorY_;
}

}  // namespace engine

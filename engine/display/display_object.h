#pragma once
// Scene-graph nodes. Every node lives in exactly one parent group (the stage is the root);
// the parent owns it. Game code keeps raw pointers and forgets them when it removes a node.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Group;
class Body;
class Renderer;
struct TouchEvent;

enum class ReferencePoint { center, topLeft, topCenter, topRight, centerLeft, centerRight,
                            bottomLeft, bottomCenter, bottomRight };

struct Color {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

class DisplayObject {
public:
    using TouchListener = std::function<bool(const TouchEvent&)>;

    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

    // Position of the reference point (the centre unless set otherwise), in the parent's units.
    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    // Degrees, positive clockwise on screen, about the reference point.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    void rotate(double degrees) { setRotation(rotation_ + degrees); }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // An inactive object takes no touches (it is still drawn).
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Size as made, before rotation (a group: the union of its children's bounds).
    double contentWidth() const;
    double contentHeight() const;
    // Width and height of the axis-aligned bounds after rotation (80x10 turned 90 reports 10x80).
    double width() const;
    double height() const;

    // Keeps the object where it is and makes x/y name the given point of its unrotated bounds.
    void setReferencePoint(ReferencePoint point);

    Group* parent() const { return parent_; }
    // Removes the object from its parent and destroys it with its children, its physics body,
    // its running transitions and any touch focus it holds. The object is gone on return.
    void removeSelf();

    // A touch listener returns true when it took the touch.
    void setTouchListener(TouchListener listener) { touchListener_ = std::move(listener); }
    bool hasTouchListener() const { return static_cast<bool>(touchListener_); }
    bool dispatchTouch(const TouchEvent& event);

    // The physics body attached by Physics::addBody, or null.
    Body* body() const { return body_.get(); }
    void attachBody(std::unique_ptr<Body> body);  // used by Physics
    std::unique_ptr<Body> detachBody();           // used by Physics
    // Physics moves the picture after each step without moving the body back. (Setting x, y
    // or rotation from the game moves the body too: the setters call Body::objectMoved.)
    void setPoseFromPhysics(double x, double y, double rotation);

    // Content-space hit test against the rotated bounds (groups: any visible child).
    virtual bool contains(double contentX, double contentY) const;
    virtual void draw(Renderer& renderer) const = 0;

    // Where the centre of the unrotated bounds lies in content coordinates.
    double contentCentreX() const;
    double contentCentreY() const;
    double contentRotation() const;  // sum of own and ancestors' rotations

    // A point in the object's own units (a picture's or text's unrotated bounds are centred
    // on (0, 0); a group's units are its children's) to content coordinates, and back.
    void localToContent(double localX, double localY, double& contentX, double& contentY) const;
    void contentToLocal(double contentX, double contentY, double& localX, double& localY) const;

    // Unrotated bounds in the object's own units.
    struct Bounds {
        double left = 0, top = 0, right = 0, bottom = 0;
    };
    virtual Bounds localBounds() const;

protected:
    DisplayObject(double width, double height);
    void setSize(double width, double height);
    double centreOffsetX() const;  // centre minus reference point, before rotation
    double centreOffsetY() const;
    // The reference point in the object's own units.
    virtual void anchor(double& localX, double& localY) const;

private:
    friend class Group;
    void moved();
    std::string id_;
    double x_ = 0, y_ = 0, rotation_ = 0;
    double width_ = 0, height_ = 0;
    double refX_ = 0.5, refY_ = 0.5;  // reference point as a fraction of the bounds
    bool visible_ = true, active_ = true;
    Group* parent_ = nullptr;
    TouchListener touchListener_;
    std::unique_ptr<Body> body_;
};

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

// A group owns its children and draws them in insertion order (later on top). Its own size
// is the union of its children's bounds.
class Group : public DisplayObject {
public:
    Group();
    ~Group() override;

    // Moves `child` (which lives in some group, perhaps another) to the top of this group.
    void insert(DisplayObject& child);
    // Takes a new object; returns it, now the top-most child.
    template <class T>
    T& adopt(std::unique_ptr<T> child) {
        T& ref = *child;
        adoptImpl(std::move(child));
        return ref;
    }

    std::size_t numChildren() const { return children_.size(); }
    DisplayObject& child(std::size_t index) const { return *children_[index]; }
    DisplayObject* findById(const std::string& id);  // depth first, own children in order

    bool contains(double contentX, double contentY) const override;
    void draw(Renderer& renderer) const override;
    Bounds localBounds() const override;

    // Destroys every child, top-most first.
    void removeAll();

protected:
    void anchor(double& localX, double& localY) const override;

private:
    friend class DisplayObject;
    double anchorX_ = 0, anchorY_ = 0;  // fixed by setReferencePoint; the origin until then
    void adoptImpl(std::unique_ptr<DisplayObject> child);
    std::unique_ptr<DisplayObject> release(DisplayObject& child);
    std::vector<std::unique_ptr<DisplayObject>> children_;
};

}  // namespace engine

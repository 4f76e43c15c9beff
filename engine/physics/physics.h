#pragma once
// Rigid-body physics on Box2D, in content units and degrees. Box2D types stay inside engine/.
// Constants: 30 content units per metre, gravity 9.8 m/s^2 towards larger y, one 1/60 s step
// per tick (8 velocity, 3 position iterations), sleeping on.
// Ownership: Physics owns the world; each Body is owned by its display object and holds its
// Box2D body. A body stands at its object's x/y and rotation, so bodies' objects live in a
// group at the origin (their x/y are content coordinates) with the centre as reference point.
// Listeners run after the step, never inside it: they may add and remove bodies freely.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class DisplayObject;
class Body;

enum class BodyType { staticBody, dynamicBody };

struct Vec2 {
    double x = 0, y = 0;
};

// Unset material fields take the defaults: density 1.0, friction 0.3, bounce 0.2.
struct BodyParams {
    BodyType type = BodyType::dynamicBody;
    std::optional<double> density{}, friction{}, bounce{};
    std::optional<double> radius{};  // a circle about the centre
    std::vector<Vec2> shape{};       // a convex polygon about the centre, y down; empty: the box
};

enum class CollisionPhase { began };  // only contacts that begin are reported

struct CollisionEvent {
    CollisionPhase phase;
    DisplayObject& self;
    DisplayObject& other;
};

class Body {
public:
    ~Body();  // destroys the Box2D body (and any drag on it)
    DisplayObject& object() const;

    // Degrees per second, clockwise positive; a sleeping body reads 0. A value written reads
    // back exactly until the next step. Writing never restarts the body's sleep countdown
    // (so a spin damped every frame still comes to rest) and a sleeping body takes no write.
    double angularVelocity() const;
    void setAngularVelocity(double degreesPerSecond);
    Vec2 linearVelocity() const;             // content units per second
    bool isAwake() const;
    BodyType type() const;

    using CollisionListener = std::function<void(const CollisionEvent&)>;
    void setCollisionListener(CollisionListener listener);

    // The game moved or turned the object: the body follows, awake (called by DisplayObject).
    void objectMoved();

    struct Impl;
    explicit Body(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void start();   // runs steps from the next tick; harmless while running
    void pause();   // keeps every body's position and velocity; no steps, no events
    // Pauses and destroys every body (their objects stay, with body() null). Bodies added
    // afterwards go into a new world, so they move as they would in a new process.
    void stop();
    bool isRunning() const;

    // Adds a body to the object; it takes the object's position and rotation. The object owns
    // it; removing the object removes the body. A dynamic body of density 0 weighs 1 kg and
    // does not turn. An unusable outline (not 3 to 8 vertices of a convex shape, a radius not
    // above 0) is reported on stderr with the object's id, and the picture's box is used.
    Body& addBody(DisplayObject& object, const BodyParams& params);

    // Called by the tick: one step, pictures follow their bodies, then queued "began" contacts
    // are delivered (an event whose object was removed earlier in the delivery is dropped).
    void step();
    void deliverEvents();

    // Drag support for BodyDragHandler: a mouse joint from the touched point to the finger,
    // one per body, held by the finger that began it last (a second finger on the piece takes
    // it over); removing the body ends its drag. The moves and the end of any other finger
    // leave the drag alone.
    void beginDrag(Body& body, double contentX, double contentY, std::int64_t finger);
    void moveDrag(Body& body, double contentX, double contentY, std::int64_t finger);
    void endDrag(Body& body, std::int64_t finger);

    struct Impl;  // the Box2D world; bodies reach it through their own Impl

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

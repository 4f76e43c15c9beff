#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/display/display_object.h"

namespace engine {

namespace {

constexpr double unitsPerMetre = 30;                       // content units per metre
constexpr float gravity = 9.8f;                            // m/s^2, towards larger y
constexpr float timeStep = 1.0f / 60;                      // seconds: one step per tick
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
constexpr double degreesPerRadian = 180 / std::numbers::pi;

constexpr double defaultDensity = 1.0;                     // kg/m^2
constexpr double defaultFriction = 0.3;
constexpr double defaultBounce = 0.2;

// Drag joint: measured to free every piece the game drags (softer or weaker joints fail some).
constexpr double dragForcePerKg = 1000 * 9.8;              // newtons per kg of the dragged body
constexpr float dragHertz = 5;
constexpr float dragDampingRatio = 0.7f;

b2Vec2 toMetres(double x, double y) {
    return b2Vec2(static_cast<float>(x / unitsPerMetre), static_cast<float>(y / unitsPerMetre));
}

float toRadians(double degrees) { return static_cast<float>(degrees / degreesPerRadian); }

Body* bodyOf(b2Body* body) { return reinterpret_cast<Body*>(body->GetUserData().pointer); }

// Why a polygon cannot be handed to Box2D, or empty: 3 to 8 vertices making a convex
// outline with an area (either winding; Box2D rebuilds it counter-clockwise).
std::string polygonFault(const std::vector<Vec2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        return std::to_string(points.size()) + " vertices, not 3 to " +
               std::to_string(b2_maxPolygonVertices);
    }
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        const Vec2& c = points[(i + 2) % points.size()];
        double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross > 0) ++positive;
        if (cross < 0) ++negative;
    }
    if (positive > 0 && negative > 0) return "not convex";
    if (positive + negative < 3) return "no area";
    return {};
}

}  // namespace

struct Body::Impl {
    Impl(Physics::Impl& physics, DisplayObject& object) : physics(physics), object(object) {}
    Physics::Impl& physics;
    DisplayObject& object;
    b2Body* body = nullptr;
    b2MouseJoint* drag = nullptr;
    std::int64_t dragFinger = 0;  // the finger that holds the drag
    CollisionListener listener;
    bool awakeAtLastSync = true;
    // The last angular velocity written, so that it reads back as written while Box2D still
    // holds the value that the write left.
    bool written = false;
    double writtenDegrees = 0;
    float writtenRadians = 0;
};

struct Physics::Impl : b2ContactListener {
    std::unique_ptr<b2World> world;
    b2Body* dragAnchor = nullptr;  // static, no shapes: the far end of every drag joint
    bool running = false;

    // One entry per listener call: a contact that began is queued once for each body.
    struct Delivery {
        Body* self;
        Body* other;
    };
    std::vector<Delivery> queue;

    Impl() { renewWorld(); }

    // A world keeps traces of the bodies it held (its broad-phase tree, its contact lists,
    // its allocators), and they change how later bodies collide: a new world for each new
    // set of bodies lets a level play the same whatever was played before it.
    void renewWorld() {
        queue.clear();
        dragAnchor = nullptr;
        world = std::make_unique<b2World>(b2Vec2(0, gravity));
        world->SetContactListener(this);
    }

    void removeAllBodies() {
        std::vector<Body*> bodies;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (Body* body = bodyOf(b)) bodies.push_back(body);
        }
        for (Body* body : bodies) body->object().detachBody();  // the picture stays
    }

    void BeginContact(b2Contact* contact) override {
        Body* a = bodyOf(contact->GetFixtureA()->GetBody());
        Body* b = bodyOf(contact->GetFixtureB()->GetBody());
        if (!a || !b) return;
        queue.push_back({a, b});
        queue.push_back({b, a});
    }

    void endDrag(Body::Impl& body) {
        if (!body.drag) return;
        world->DestroyJoint(body.drag);
        body.drag = nullptr;
    }

    // ~Body: the drag ends first, then the Box2D body goes and its queued events are dropped.
    void destroy(Body& body) {
        endDrag(body.impl());
        world->DestroyBody(body.impl().body);
        for (Delivery& d : queue) {
            if (d.self == &body || d.other == &body) d = {nullptr, nullptr};
        }
    }

    void followBodies() {
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            Body* body = bodyOf(b);
            if (!body || b->GetType() == b2_staticBody) continue;
            Body::Impl& impl = body->impl();
            // A body that fell asleep in this step still moved in it.
            if (b->IsAwake() || impl.awakeAtLastSync) {
                const b2Vec2& p = b->GetPosition();
                impl.object.setPoseFromPhysics(p.x * unitsPerMetre, p.y * unitsPerMetre,
                                               b->GetAngle() * degreesPerRadian);
            }
            impl.awakeAtLastSync = b->IsAwake();
        }
    }
};

// --- Body ------------------------------------------------------------------------------

Body::Body(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Body::~Body() { impl_->physics.destroy(*this); }

DisplayObject& Body::object() const { return impl_->object; }

double Body::angularVelocity() const {
    const b2Body& b = *impl_->body;
    if (!b.IsAwake()) return 0;
    float w = b.GetAngularVelocity();
    if (impl_->written && w == impl_->writtenRadians) return impl_->writtenDegrees;
    return w * degreesPerRadian;
}

// SetAngularVelocity would wake the body and restart its sleep countdown on every write, so
// a spin damped each frame would never come to rest: write through an impulse instead, and
// zero through SetAngularVelocity(0), which Box2D stores exactly and which wakes nothing.
void Body::setAngularVelocity(double degreesPerSecond) {
    b2Body& b = *impl_->body;
    if (!b.IsAwake() || degreesPerSecond == angularVelocity()) return;
    if (degreesPerSecond == 0) {
        b.SetAngularVelocity(0);
    } else {
        b2Vec2 centre = b.GetLocalCenter();
        float inertia = b.GetInertia() - b.GetMass() * b2Dot(centre, centre);  // about the centre of mass
        if (inertia <= 0) return;  // a body that cannot turn
        b.ApplyAngularImpulse(inertia * (toRadians(degreesPerSecond) - b.GetAngularVelocity()),
                              false);
    }
    impl_->written = true;
    impl_->writtenDegrees = degreesPerSecond;
    impl_->writtenRadians = b.GetAngularVelocity();
}

Vec2 Body::linearVelocity() const {
    const b2Vec2& v = impl_->body->GetLinearVelocity();
    return {v.x * unitsPerMetre, v.y * unitsPerMetre};
}

bool Body::isAwake() const { return impl_->body->IsAwake(); }

BodyType Body::type() const {
    return impl_->body->GetType() == b2_staticBody ? BodyType::staticBody : BodyType::dynamicBody;
}

void Body::setCollisionListener(CollisionListener listener) {
    impl_->listener = std::move(listener);
}

void Body::objectMoved() {
    const DisplayObject& o = impl_->object;
    impl_->body->SetTransform(toMetres(o.x(), o.y()), toRadians(o.rotation()));
    impl_->body->SetAwake(true);
}

// --- Physics ---------------------------------------------------------------------------

Physics::Physics() : impl_(std::make_unique<Impl>()) {}

Physics::~Physics() {
    pause();
    impl_->removeAllBodies();
}

void Physics::start() { impl_->running = true; }

void Physics::pause() { impl_->running = false; }

void Physics::stop() {
    pause();
    impl_->removeAllBodies();
    impl_->renewWorld();
}

bool Physics::isRunning() const { return impl_->running; }

Body& Physics::addBody(DisplayObject& object, const BodyParams& params) {
    b2BodyDef def;
    def.type = params.type == BodyType::staticBody ? b2_staticBody : b2_dynamicBody;
    def.position = toMetres(object.x(), object.y());
    def.angle = toRadians(object.rotation());

    auto impl = std::make_unique<Body::Impl>(*impl_, object);
    auto body = std::make_unique<Body>(std::move(impl));
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(body.get());
    b2Body* b = impl_->world->CreateBody(&def);
    body->impl().body = b;

    // The outline: a circle, the polygon given, or the picture's box as made.
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = &polygon;
    std::string fault;
    if (params.radius) {
        circle.m_radius = static_cast<float>(*params.radius / unitsPerMetre);
        shape = &circle;
        if (*params.radius <= 0) fault = "radius " + std::to_string(*params.radius);
    } else if (!params.shape.empty()) {
        fault = polygonFault(params.shape);
        std::vector<b2Vec2> points;
        for (const Vec2& p : params.shape) points.push_back(toMetres(p.x, p.y));
        if (fault.empty()) polygon.Set(points.data(), static_cast<int32>(points.size()));
    }
    if (!fault.empty()) {
        std::fprintf(stderr, "physics: outline of \"%s\" unusable (%s); using its picture's box\n",
                     object.id().c_str(), fault.c_str());
        shape = &polygon;
    }
    if (!fault.empty() || (!params.radius && params.shape.empty())) {
        polygon.SetAsBox(static_cast<float>(object.contentWidth() / 2 / unitsPerMetre),
                         static_cast<float>(object.contentHeight() / 2 / unitsPerMetre));
    }

    b2FixtureDef fixture;
    fixture.shape = shape;
    fixture.density = static_cast<float>(params.density.value_or(defaultDensity));
    fixture.friction = static_cast<float>(params.friction.value_or(defaultFriction));
    fixture.restitution = static_cast<float>(params.bounce.value_or(defaultBounce));
    b->CreateFixture(&fixture);

    // Box2D leaves a dynamic body of density 0 massless and immovable, which is what a static
    // body is for: here it falls and can be dragged, staying level, like a 1 kg body that
    // does not turn.
    if (def.type == b2_dynamicBody && fixture.density == 0) {
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        mass.I = 0;
        b->SetMassData(&mass);
    }

    Body& ref = *body;
    object.attachBody(std::move(body));
    return ref;
}

void Physics::step() {
    if (!impl_->running) return;
    impl_->world->Step(timeStep, velocityIterations, positionIterations);
    impl_->followBodies();
}

// Listeners may remove bodies (dropping their later events), add bodies, pause or stop.
void Physics::deliverEvents() {
    auto& queue = impl_->queue;
    std::size_t next = 0;
    while (impl_->running && next < queue.size()) {
        Impl::Delivery d = queue[next++];
        if (!d.self || !d.self->impl().listener) continue;
        Body::CollisionListener listener = d.self->impl().listener;  // may be removed in the call
        listener(CollisionEvent{CollisionPhase::began, d.self->object(), d.other->object()});
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(std::min(next, queue.size())));
}

void Physics::beginDrag(Body& body, double contentX, double contentY, std::int64_t finger) {
    impl_->endDrag(body.impl());
    if (!impl_->dragAnchor) {
        b2BodyDef def;
        impl_->dragAnchor = impl_->world->CreateBody(&def);
    }
    b2Body* b = body.impl().body;
    b2MouseJointDef def;
    def.bodyA = impl_->dragAnchor;
    def.bodyB = b;
    def.target = toMetres(contentX, contentY);
    def.maxForce = static_cast<float>(dragForcePerKg * b->GetMass());
    b2LinearStiffness(def.stiffness, def.damping, dragHertz, dragDampingRatio, def.bodyA, def.bodyB);
    body.impl().drag = static_cast<b2MouseJoint*>(impl_->world->CreateJoint(&def));
    body.impl().dragFinger = finger;
    b->SetAwake(true);
}

void Physics::moveDrag(Body& body, double contentX, double contentY, std::int64_t finger) {
    Body::Impl& b = body.impl();
    if (b.drag && b.dragFinger == finger) b.drag->SetTarget(toMetres(contentX, contentY));
}

void Physics::endDrag(Body& body, std::int64_t finger) {
    if (body.impl().dragFinger == finger) impl_->endDrag(body.impl());
}

}  // namespace engine

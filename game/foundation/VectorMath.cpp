/*
 * Implements the two-vector maths on VectorModel and publishes it by name for the engine's field
 * functions. Line crossings are solved as a ratio of perpProduct values, and
 * sameOrOppositeDirection turns exactly parallel pairs into 1 before any division. Projection onto
 * a direction and onto its left normal underlies bounce, bounce2 and bounceOnPlane. Vector results
 * are built fresh, most as velocity vectors, and byName wraps each operation in a FieldFunction
 * that unpacks its arguments from FieldArguments.
 */
#include "game/foundation/VectorMath.hpp"

#include "engine/FieldArguments.hpp"

#include <cmath>
#include <map>

namespace game {

namespace {

// Compares unit vectors exactly, so only exactly equal or exactly negated directions count; nearly
// parallel pairs go on to the division.
bool sameOrOppositeDirection(const VectorModel& u, const VectorModel& w) {
    return (u.get_dx() == w.get_dx() && u.get_dy() == w.get_dy()) ||
           (u.get_dx() == -w.get_dx() && u.get_dy() == -w.get_dy());
}

// Zero points with an explicit velocity; a zero component falls back to b - a, which is also 0
// here.
std::unique_ptr<VectorModel> velocity(double vx, double vy) {
    return std::make_unique<VectorModel>(0, 0, 0, 0, vx, vy);
}

} // namespace

// u's velocity dotted with w's unit vector: for u = (3, 4) and w along (1, 0) this is 3.
double VectorMath::dotProduct(const VectorModel& u, const VectorModel& w) {
    return u.get_vx() * w.get_dx() + u.get_vy() * w.get_dy();
}

double VectorMath::dotProduct2(const VectorModel& u, const VectorModel& w) {
    return u.get_vx() * w.get_vx() + u.get_vy() * w.get_vy();
}

// n comes from get_ln; for a segment u it holds u's left normal (vy, -vx), so the result is
// u.vy*w.dx - u.vx*w.dy. Example: u = (2, 0) and w along (0, 1) give 0*0 - 2*1 = -2.
double VectorMath::perpProduct(const VectorModel& u, const VectorModel& w) {
    auto n = u.get_ln();
    double result = n->get_vx() * w.get_dx() + n->get_vy() * w.get_dy();
    return result == 0 ? 1 : result;
}

double VectorMath::ratio(const VectorModel& u, const VectorModel& w) {
    if (sameOrOppositeDirection(u, w)) return 1;
    // g runs from u's start to w's start; the quotient of perpProducts is the fraction t with u.a
    // + t*u.v on w's line. Example: u (0,0)->(4,0) and w (1,-1)->(1,1) give perp(g,w) = -1 and
    // perp(u,w) = -4, so t = 0.25, the crossing at (1, 0).
    VectorModel g(u.get_a().x, u.get_a().y, w.get_a().x, w.get_a().y);
    return perpProduct(g, w) / perpProduct(u, w);
}

double VectorMath::findIntersection(const VectorModel& u, const VectorModel& w) {
    if (sameOrOppositeDirection(u, w)) return 1;
    VectorModel g(u.get_a().x, u.get_a().y, w.get_a().x, w.get_a().y);
    // h goes the other way, from w's start to u's, to get w's own fraction t2; in the example
    // above t2 = 0.5.
    VectorModel h(w.get_a().x, w.get_a().y, u.get_a().x, u.get_a().y);
    double t1 = perpProduct(g, w) / perpProduct(u, w);
    double t2 = perpProduct(h, u) / perpProduct(w, u);
    // Both fractions must lie in (0, 1] for the segments themselves to cross; a crossing exactly
    // at either start point does not count.
    if (t1 > 0 && t1 <= 1 && t2 > 0 && t2 <= 1) return t1;
    return 1;
}

double VectorMath::distance(double x1, double y1, double x2, double y2) {
    return VectorModel(x1, y1, x2, y2).get_m();
}

std::unique_ptr<VectorModel> VectorMath::collisionForce(const VectorModel& u, const VectorModel& w) {
    double t = ratio(u, w);
    double cx = u.get_a().x + u.get_vx() * t;
    double cy = u.get_a().y + u.get_vy() * t;
    // u's end minus the crossing point, that is (1 - t) * u.v: with t = 0.25 and u.v = (4, 0) the
    // result is (3, 0).
    return velocity(u.get_a().x + u.get_vx() - cx, u.get_a().y + u.get_vy() - cy);
}

std::unique_ptr<VectorModel> VectorMath::project(const VectorModel& u, const VectorModel& w) {
    double dp = dotProduct(u, w);
    double px = dp * w.get_dx();
    double py = dp * w.get_dy();
    const auto& a = w.get_a();
    // A w.a with either coordinate exactly 0 gives a velocity vector, even for a segment w away
    // from the origin; either way get_vx and get_vy read (px, py).
    if (a.x != 0 && a.y != 0) return std::make_unique<VectorModel>(a.x, a.y, a.x + px, a.y + py);
    return velocity(px, py);
}

std::unique_ptr<VectorModel> VectorMath::bounce(const VectorModel& u, const VectorModel& w) {
    auto p1 = project(u, w);
    auto p2 = project(u, *w.get_ln());
    // p2 is u's part along w's left normal; subtracting it flips that part. Example: u = (3, 4)
    // and w (0,0)->(1,0) give p1 = (3, 0), p2 = (0, 4) and the result (3, -4).
    return velocity(p1->get_vx() - p2->get_vx(), p1->get_vy() - p2->get_vy());
}

std::unique_ptr<VectorModel> VectorMath::bounce2(const VectorModel& u, const VectorModel& w) {
    auto p1 = project(u, w);
    auto p2 = project(u, *w.get_ln());
    // Adds the normal part back instead, so in the example above the result is u's own (3, 4).
    return velocity(p1->get_vx() + p2->get_vx(), p1->get_vy() + p2->get_vy());
}

namespace {

using engine::FieldArguments;

// A motion model given by name: its position and velocity read and written by name.
struct ModelByName {
    // Held by reference: a ModelByName must not outlive the object it reads.
    engine::Object& model;
    double get_xPos() const { return model.getField("xPos"); }
    double get_yPos() const { return model.getField("yPos"); }
    double get_vx() const { return model.getField("vx"); }
    double get_vy() const { return model.getField("vy"); }
    void set_vx(double v) { model.setField("vx", v); }
    void set_vy(double v) { model.setField("vy", v); }
};

// Ownership moves from the unique_ptr into the shared_ptr handed to the engine.
engine::FieldValue shared(std::unique_ptr<VectorModel> v) { return std::shared_ptr<engine::Object>(std::move(v)); }

} // namespace

std::optional<engine::FieldFunction> VectorMath::byName(std::string_view name) {
    // Built once on the first call; the keys are views of string literals, which live for the
    // whole program.
    static const std::map<std::string_view, engine::FieldFunction> table = [] {
        using Number = double (*)(const VectorModel&, const VectorModel&);
        using Vector = std::unique_ptr<VectorModel> (*)(const VectorModel&, const VectorModel&);
        std::map<std::string_view, engine::FieldFunction> t;
        const std::pair<const char*, Number> numbers[] = {{"dotProduct", dotProduct},
                                                          {"dotProduct2", dotProduct2},
                                                          {"perpProduct", perpProduct},
                                                          {"ratio", ratio},
                                                          {"findIntersection", findIntersection}};
        for (const auto& [fn, f] : numbers)
            t.emplace(fn, engine::namedFunction(fn, 2, [f](const FieldArguments& a) {
                          return f(*a.object<VectorModel>(0), *a.object<VectorModel>(1));
                      }));
        const std::pair<const char*, Vector> vectors[] = {
            {"collisionForce", collisionForce}, {"project", project}, {"bounce", bounce}, {"bounce2", bounce2}};
        for (const auto& [fn, f] : vectors)
            t.emplace(fn, engine::namedFunction(fn, 2, [f](const FieldArguments& a) {
                          return shared(f(*a.object<VectorModel>(0), *a.object<VectorModel>(1)));
                      }));
        // distance alone takes four plain numbers rather than vectors.
        t.emplace("distance", engine::namedFunction("distance", 4, [](const FieldArguments& a) {
                      return distance(a.number(0), a.number(1), a.number(2), a.number(3));
                  }));
        t.emplace("bounceOnPlane", engine::namedFunction("bounceOnPlane", 4, [](const FieldArguments& a) {
                      auto* model = a.object<engine::Object>(0);
                      // Every member the adapter reads or writes is checked first; a missing one
                      // is passed to a.invalid() before the model is wrapped.
                      for (const char* member : {"xPos", "yPos", "vx", "vy"})
                          if (!model->hasField(member)) a.invalid();
                      ModelByName byName{*model};
                      // Arguments: model, plane, bounce factor, friction; nothing is returned, and
                      // the new velocity is written into the model by name.
                      bounceOnPlane(byName, *a.object<VectorModel>(1), a.number(2), a.number(3));
                  }));
        return t;
    }();
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    // Hands back a copy of the stored function.
    return it->second;
}

} // namespace game

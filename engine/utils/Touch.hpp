#pragma once
// One finger on a touch screen, from its begin event to its end event.
// Position in game pixels (stage position divided by the screen's full scale).

#include "engine/Object.hpp"

namespace engine {

class Touch : public Object {
    EF_CLASS(Touch, "engine.utils.Touch")
public:
    Touch(double x, double y, int id) : x(x), y(y), _id(id) {}
    virtual ~Touch() = default;

    int id() const { return _id; }
    double x;
    double y;
    // Seconds since the touch began, advanced at each step's input update.
    double time() const { return _time; }

    // time += Core::elapsed.
    virtual void update();
    // Began after the last step's update.
    virtual bool get_pressed() const { return _time == 0; }
    // The position in scene coordinates (plus Core::camera).
    virtual double get_sceneY() const;
    virtual double get_sceneX() const;

    const PropertyTable& propertyTable() const override;

private:
    int _id;
    double _time = 0;
};

} // namespace engine

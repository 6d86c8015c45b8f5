/*
 * A plain value with derived edges, where right and bottom are position plus size.
 */
#pragma once
// Rectangle record (x, y, width, height); right and bottom are exclusive.

namespace platform {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Zero or negative size counts as empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }
    void setTo(double px, double py, double w, double h) { x = px; y = py; width = w; height = h; }
    // Example: Rectangle(0, 0, 2, 2) contains (1.9, 1.9) but not (2, 0).
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const Rectangle&) const = default;
};

} // namespace platform

#pragma once

// Colours, rectangles and coordinate pairs shared by every widget and screen.

namespace platform {

// Three channels, or four where the design gives an alpha; the fourth channel only takes part
// in comparisons (a histogram recognises the red one by (250, 0, 0, 10)).
struct Color {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// A pair of real coordinates: design units, or window pixels once multiplied by the scale.
struct Vec2 {
    double x = 0;
    double y = 0;
    friend Vec2 operator+(Vec2 p, Vec2 q) { return {p.x + q.x, p.y + q.y}; }
    friend Vec2 operator-(Vec2 p, Vec2 q) { return {p.x - q.x, p.y - q.y}; }
    friend Vec2 operator*(Vec2 p, double k) { return {p.x * k, p.y * k}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of whole pixels.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // Left and top edges inside, right and bottom edges outside.
    bool contains(Point p) const { return x <= p.x && p.x < x + w && y <= p.y && p.y < y + h; }
    // Halves are taken in whole pixels, rounded down.
    Point center() const { return {x + floor_half(w), y + floor_half(h)}; }
    // A rectangle of size (w, h) whose centre lies on `c`.
    static Rect centered_on(Point c, int w, int h) {
        return {c.x - floor_half(w), c.y - floor_half(h), w, h};
    }
    friend bool operator==(const Rect&, const Rect&) = default;

  private:
    static int floor_half(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }
};

// A real point becomes a whole pixel by dropping the fractions.
inline Point truncated(Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// Real coordinates become whole pixels by dropping the fraction of each of the four values.
inline Rect truncated_rect(double x, double y, double w, double h) {
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}
inline Rect truncated_rect(Vec2 position, Vec2 size) {
    return truncated_rect(position.x, position.y, size.x, size.y);
}

}  // namespace platform

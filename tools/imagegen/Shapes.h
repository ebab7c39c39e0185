#pragma once

#include <cairo.h>

#include <vector>

#include "tools/imagegen/Rgba.h"

namespace art {

struct Point {
    double x = 0, y = 0;
};

// Path builders: each adds a closed sub-path to the current path of cr.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A polygon through the points with every corner rounded by the radius.
void RoundedPolygon(cairo_t* cr, const std::vector<Point>& points, double radius);
// Vertices of a regular polygon; angle 0 puts the first vertex straight up.
std::vector<Point> RegularPolygon(double cx, double cy, double radius, int sides, double angle = 0.0);
// Vertices of a star with alternating outer and inner radii.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, int points, double angle = 0.0);
void Polygon(cairo_t* cr, const std::vector<Point>& points);
// A heart, a drop and a leaf fitted into a square of the given half size.
void Heart(cairo_t* cr, double cx, double cy, double size);
void Drop(cairo_t* cr, double cx, double cy, double size);
void Leaf(cairo_t* cr, double cx, double cy, double size, double angle);

// Gradient helpers: a linear or radial source with evenly spaced stops.
struct Stop {
    double offset;
    Rgba colour;
};
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
void SetRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               const std::vector<Stop>& stops);

} // namespace art

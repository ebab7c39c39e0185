/*
 * Path builders and gradient sources for cairo. Each shape opens its own sub-path and closes it,
 * so several shapes can go into one path and be filled together; none of them fills or strokes.
 * SetLinear and SetRadial build a pattern from a list of stops and make it the current source for
 * the next fill. Shapes that change the transform wrap it in cairo_save/restore, which keeps the
 * path built so far but restores the matrix.
 */
#include "tools/imagegen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side: a 40 × 20 box with radius 15 gets radius 10
    // and fully round ends.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Corners go clockwise from the top right; cairo_arc adds the straight edge from each arc's
    // end to the next arc's start.
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle is scaled by rx and ry; the path is stored in device space, so after restore
    // it stays an ellipse while later strokes use the normal transform.
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void RoundedPolygon(cairo_t* cr, const std::vector<Point>& pts, double radius)
{
    size_t n = pts.size();
    // Fewer than three points draw nothing.
    if (n < 3)
        return;
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        const Point& prev = pts[(i + n - 1) % n];
        const Point& cur = pts[i];
        const Point& next = pts[(i + 1) % n];
        // Shorten both edges at the corner and join them with a quadratic-like curve.
        double ax = prev.x - cur.x, ay = prev.y - cur.y;
        double bx = next.x - cur.x, by = next.y - cur.y;
        double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // At most half of each neighbouring edge is cut, so the cut points of two adjacent corners
        // never cross.
        double r = std::min({radius, la / 2, lb / 2});
        Point p0{cur.x + ax / la * r, cur.y + ay / la * r};
        Point p1{cur.x + bx / lb * r, cur.y + by / lb * r};
        if (i == 0)
            cairo_move_to(cr, p0.x, p0.y);
        else
            cairo_line_to(cr, p0.x, p0.y);
        // Control points two thirds of the way toward the corner make this cubic exactly the
        // quadratic curve with the corner as its control point.
        cairo_curve_to(cr, (p0.x + 2 * cur.x) / 3, (p0.y + 2 * cur.y) / 3, (p1.x + 2 * cur.x) / 3,
                       (p1.y + 2 * cur.y) / 3, p1.x, p1.y);
    }
    cairo_close_path(cr);
}

std::vector<Point> RegularPolygon(double cx, double cy, double radius, int sides, double angle)
{
    std::vector<Point> pts;
    for (int i = 0; i < sides; ++i) {
        // The minus pi/2 puts vertex 0 straight above the centre, since cairo's y grows downward;
        // angle turns the whole polygon, in radians.
        double a = angle + 2 * M_PI * i / sides - M_PI / 2;
        pts.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return pts;
}

std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, int points, double angle)
{
    std::vector<Point> pts;
    // 2 × points vertices, alternating outer at even and inner at odd indices, each pi / points
    // apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = angle + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void Polygon(cairo_t* cr, const std::vector<Point>& pts)
{
    // An empty list draws nothing; unlike RoundedPolygon, one or two points still reach cairo.
    if (pts.empty())
        return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    // The heart runs from its tip at cy + 0.95 s up to lobes near cy − s, with the dip between
    // them at cy − 0.45 s; the two halves mirror each other about cx.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 0.98, cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.95, cx - s * 0.15, cy - s * 1.0, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 1.0, cx + s * 0.9, cy - s * 0.95, cx + s * 0.98, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void Drop(cairo_t* cr, double cx, double cy, double s)
{
    cairo_new_sub_path(cr);
    // Pointed at the top (cy − s), round at the bottom (cy + s), with its sides at cx ± 0.78 s.
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + s * 0.25, cy - s * 0.55, cx + s * 0.78, cy - s * 0.1, cx + s * 0.78, cy + s * 0.32);
    cairo_curve_to(cr, cx + s * 0.78, cy + s * 0.75, cx + s * 0.42, cy + s, cx, cy + s);
    cairo_curve_to(cr, cx - s * 0.42, cy + s, cx - s * 0.78, cy + s * 0.75, cx - s * 0.78, cy + s * 0.32);
    cairo_curve_to(cr, cx - s * 0.78, cy - s * 0.1, cx - s * 0.25, cy - s * 0.55, cx, cy - s);
    cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double cx, double cy, double s, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    // Pointed at both ends along the local y axis from −s to s, with control points 0.75 s out on
    // each side, then turned by angle.
    cairo_move_to(cr, 0, -s);
    cairo_curve_to(cr, s * 0.75, -s * 0.5, s * 0.75, s * 0.5, 0, s);
    cairo_curve_to(cr, -s * 0.75, s * 0.5, -s * 0.75, -s * 0.5, 0, -s);
    cairo_close_path(cr);
    cairo_restore(cr);
}

static void AddStops(cairo_pattern_t* pattern, const std::vector<Stop>& stops)
{
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const std::vector<Stop>& stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(pattern, stops);
    // cairo_set_source keeps its own reference to the pattern, so releasing it here leaves the
    // source in place.
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void SetRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
               const std::vector<Stop>& stops)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    AddStops(pattern, stops);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

} // namespace art

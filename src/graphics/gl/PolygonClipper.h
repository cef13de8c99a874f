// Cuts polygons to a rectangle one boundary at a time (the Sutherland-Hodgman way): the
// screen clip of transformed pieces and filled polygons, and the texture-space clip of
// triangles that span several texture pieces.
#pragma once

#include "core/TRect.h"
#include "graphics/gl/VertexList.h"

#include <functional>

namespace Tolo {

// The point between a and b at t, colours per channel truncated toward zero.
GLVertex Interpolate(const GLVertex& a, const GLVertex& b, float t);

// Outside is Compare(component, boundary): std::less for a lower bound (the boundary
// itself inside), std::greater_equal for an upper bound (the boundary outside).
template <class Compare>
class PointClipper {
public:
    void ClipPoint(int index, float boundary, const GLVertex& previous, const GLVertex& current,
                   VertexList& out) const {
        const float p = VertexComponent(previous, index);
        const float c = VertexComponent(current, index);
        const bool previousOutside = Compare()(p, boundary);
        const bool currentOutside = Compare()(c, boundary);
        if (previousOutside && currentOutside)
            return;
        if (previousOutside != currentOutside)
            out.push_back(Interpolate(previous, current, (boundary - p) / (c - p)));
        if (!currentOutside)
            out.push_back(current);
    }

    // Every edge of in, the closing edge first; appends to out.
    void ClipPoints(int index, float boundary, const VertexList& in, VertexList& out) const {
        if (in.size() < 2)
            return;
        for (int i = 0; i < in.size(); ++i)
            ClipPoint(index, boundary, in[i == 0 ? in.size() - 1 : i - 1], in[i], out);
    }
};

using LowerBoundClipper = PointClipper<std::less<float>>;
using UpperBoundClipper = PointClipper<std::greater_equal<float>>;

// Keeps the part with left <= first component < right and top <= second < bottom,
// clipping against left, top, right, then bottom.
void ClipPolygon(VertexList& polygon, int xIndex, int yIndex, float left, float top, float right, float bottom);
// The polygon in screen space cut to the rectangle.
void ClipPolygonToRect(VertexList& polygon, const TRect<int>& clipRect);
// The polygon in texture space cut to the unit square.
void ClipPolygonToUnitSquare(VertexList& polygon);

// One triangle fan through the polygon's vertices: colour, texture coordinate, position.
void DrawPolygonFan(const VertexList& polygon);
// Cuts the polygon to the rectangle and draws it; without a rectangle nothing is drawn.
void DrawPolyClipped(const TRect<int>* clipRect, const VertexList& polygon);

} // namespace Tolo

#pragma once

#include "platform/Figure.h"
#include "platform/Geometry.h"
#include "render/Painter.h"

namespace ww::render {

// Draws the figure's current pose into `nodeRect` (canvas units). The figure's frame, its
// asset's width x height with the origin at the centre and y down, is scaled uniformly to fit
// the rectangle and centred in it. Parts are drawn in order, each sprite stretched over the
// part's size (times its scale) centred on its pivot and turned by its rotation; label parts
// draw their text at textSize (or 0.8 of the part's height when it has none), bold. Stroke widths
// and corner radii, authored in figure units, reach the painter in canvas units, grown or shrunk
// with the part's smaller scale. Every part is faded by its own alpha, `alpha` and the figure's
// tint.
void DrawFigure(Painter& painter, const FigureDisplay& figure, const Rect& nodeRect, float alpha);

}  // namespace ww::render

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tallomir {

// Where a window of the given size goes when its placing rule asks for
// `wanted`: there, when the window lies wholly inside one of the available
// screen areas; otherwise the nearest position inside the available area of
// the neighbour's screen (the area holding the neighbour's centre, else the
// one it overlaps most, else the first). A window larger than that area is
// put at the area's top-left corner.
QPoint fittedPosition(const QSize &size, const QPoint &wanted, const QRect &neighbourFrame,
                      const QList<QRect> &availableAreas);

// The available areas of every screen, in screen order.
QList<QRect> availableScreenAreas();

// The centre of the available area of the neighbour's screen, for a window of
// the given size (the rule of windows centred on their owner's screen).
QPoint centredOnNeighbourScreen(const QSize &size, const QRect &neighbourFrame, const QList<QRect> &availableAreas);

} // namespace tallomir

/*
 * Computes window positions from plain rectangles; only availableScreenAreas asks the real
 * screens. fittedPosition keeps a wanted position where the window fits whole and otherwise moves
 * it into the neighbour's area, and centredOnNeighbourScreen sends its computed centre through the
 * same fitting.
 */
#include "gui/widgets/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace tallomir {

namespace {

// Picks the area holding the neighbour's centre, else the one it overlaps most. Ties go to the
// earlier area, so a neighbour outside all of them gets the first.
QRect neighbourArea(const QRect &neighbourFrame, const QList<QRect> &areas)
{
    if (areas.isEmpty())
        return QRect();
    const QPoint centre = neighbourFrame.center();
    for (const QRect &area : areas) {
        if (area.contains(centre))
            return area;
    }
    QRect best = areas.first();
    qint64 bestOverlap = -1;
    for (const QRect &area : areas) {
        const QRect common = area.intersected(neighbourFrame);
        const qint64 overlap = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = area;
        }
    }
    return best;
}

// With low 0, length 1920 and size 400, high is 1520, so 1700 becomes 1520. A window larger than
// the area starts at low; std::clamp is undefined when high is below low.
int clampInto(int value, int low, int length, int size)
{
    const int high = low + length - size;
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

QPoint fittedPosition(const QSize &size, const QPoint &wanted, const QRect &neighbourFrame,
                      const QList<QRect> &availableAreas)
{
    const QRect window(wanted, size);
    // A window spanning two areas is inside neither, so it is moved.
    for (const QRect &area : availableAreas) {
        if (area.contains(window))
            return wanted;
    }
    const QRect area = neighbourArea(neighbourFrame, availableAreas);
    if (area.isEmpty())
        return wanted;
    return QPoint(clampInto(wanted.x(), area.left(), area.width(), size.width()),
                  clampInto(wanted.y(), area.top(), area.height(), size.height()));
}

QPoint centredOnNeighbourScreen(const QSize &size, const QRect &neighbourFrame, const QList<QRect> &availableAreas)
{
    const QRect area = neighbourArea(neighbourFrame, availableAreas);
    if (area.isEmpty())
        return QPoint();
    // A window of 1000 in an area of 800 starting at 0 gives -100 here, which the fitting brings
    // back to 0.
    const QPoint wanted(area.left() + (area.width() - size.width()) / 2,
                        area.top() + (area.height() - size.height()) / 2);
    return fittedPosition(size, wanted, neighbourFrame, {area});
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    for (QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace tallomir

#pragma once

#include "lmspeer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// A Canvas LMS on an LmsPeer: the REST paths under /api/v1 that the Canvas
// connector uses, answered from the data below. Only "Authorization: Bearer"
// with the token is accepted (401 otherwise, also when a token comes in the
// query). Lists are paged with a Link header whose URLs carry the request's
// own query items, "page" and "per_page" (linkPerPage, which need not be the
// real page size); "page" is a number, or an opaque bookmark as on Canvas's
// bookmarked lists (paging). Scripts added to the peer still win, so a test
// can make any request fail.
class CanvasPlugin
{
public:
    struct Assignment
    {
        QString id;
        QString name;
        double points = 0;
        bool published = true;
        QString sectionOverride; // the section a create asked for
        bool onlyVisibleToOverrides = false;
    };

    // How lists are paged: page numbers with or without a rel="last" link,
    // or bookmarks (no "last"; a page that is no bookmark of this list reads
    // as the first page).
    enum class Paging { Numbered, NumberedWithoutLast, Bookmark };

    struct Grade
    {
        QString scope; // "courses/<id>" or "sections/<id>"
        QString assignmentId;
        QString userId;
        QString posted;
        bool bulk = false;
    };

    CanvasPlugin(LmsPeer &peer, const QString &token);
    // Data and records back to their first values; the token stays.
    void reset();

    QString token;
    int pageSize = 10;
    int linkPerPage = 50;
    Paging paging = Paging::Numbered;
    QJsonArray courses;
    QHash<QString, QJsonArray> courseEnrollments;  // course id -> enrollment objects
    QHash<QString, QJsonArray> sectionEnrollments; // section id -> enrollment objects
    QList<Assignment> assignments;
    // Assignment id -> user id -> score (a JSON null for an ungraded one).
    QHash<QString, QHash<QString, QJsonValue>> scores;
    qint64 nextId = 7001;
    // The state a new bulk job reports, then what each GET of its progress
    // reports in turn (the last one stays; "completed" when none); a number
    // is answered as that HTTP status with an error body.
    QString bulkState = QStringLiteral("queued");
    QStringList progressStates;
    bool whileOnePrefix = false;

    // What was written, in order.
    QList<Grade> grades;
    int refused = 0;
    int progressReads = 0;
    int bulkPosts = 0;
    QStringList jobs; // ids of the bulk jobs, in order

    const Assignment *assignmentNamed(const QString &name) const;

private:
    bool serve(const LmsPeer::Request &request, LmsPeer::Reply *reply);
    LmsPeer::Reply page(const LmsPeer::Request &request, const QJsonArray &all) const;
    static LmsPeer::Reply json(const QJsonValue &value, int status = 200);
    static QJsonObject assignmentObject(const Assignment &assignment);
    // A bookmark naming the item a page starts at, and back (0 when the text
    // is no bookmark).
    static QString bookmark(int offset);
    static int bookmarkOffset(const QString &page);

    LmsPeer &m_peer;
};

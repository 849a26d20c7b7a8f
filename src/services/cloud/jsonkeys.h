#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUuid>

// Member names of the cloud service's JSON that the program reads; the keys
// nothing reads are not kept.
class JsonKeys : public QObject
{
    Q_OBJECT
public:
    explicit JsonKeys(QObject *parent) : QObject(parent) {}

    // Answers of a question.
    static inline const QString answerData = QStringLiteral("answerData");
    static inline const QString answerDeviceType = QStringLiteral("answerDeviceType");
    static inline const QString answerDate = QStringLiteral("answerDate");
    static inline const QString rawAnswer = QStringLiteral("rawAnswer");
    static inline const QString dateAdded = QStringLiteral("dateAdded");
    static inline const QString questionId = QStringLiteral("questionId");
    static inline const QString questionType = QStringLiteral("questionType");
    static inline const QString sessionId = QStringLiteral("sessionId");
    static inline const QString userId = QStringLiteral("userId");
    // Sections and enrollments of the REST LMS connector.
    static inline const QString sectionId = QStringLiteral("SectionId");
    static inline const QString name = QStringLiteral("Name");
    static inline const QString enrollments = QStringLiteral("Enrollments");
};

class FromJson : public QObject
{
    Q_OBJECT
public:
    explicit FromJson(QObject *parent) : QObject(parent) {}
    // The object as the channel sends it (indented), its bytes read as Latin-1.
    static QString toString(const QJsonObject &object);
};

// A poll's screenshot on its way to the service.
class Attachment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUuid attachmentId READ getAttachmentId WRITE setAttachmentId)
    Q_PROPERTY(QString contentType READ getContentType WRITE setContentType)
    Q_PROPERTY(int contentLength READ getContentLength WRITE setContentLength)
    Q_PROPERTY(QByteArray content READ getContent WRITE setContent)
public:
    explicit Attachment(QObject *parent) : QObject(parent) {}

    QUuid getAttachmentId() const { return m_attachmentId; }
    void setAttachmentId(const QUuid &value) { m_attachmentId = value; }
    QString getContentType() const { return m_contentType; }
    void setContentType(const QString &value) { m_contentType = value; }
    int getContentLength() const { return m_contentLength; }
    void setContentLength(int value) { m_contentLength = value; }
    QByteArray getContent() const { return m_content; }
    void setContent(const QByteArray &value) { m_content = value; }

private:
    QUuid m_attachmentId;
    QString m_contentType;
    int m_contentLength = 0;
    QByteArray m_content;
};

class Branding : public QObject
{
    Q_OBJECT
public:
    explicit Branding(QObject *parent) : QObject(parent) {}
    // Source text of the cloud polling tab's title; the window translates it.
    static inline const QString text = QStringLiteral("Mobile");
};

#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlTableModel>
#include <QString>
#include <QStringList>

// The editable model of an answer-key table. Column 1 (the question number)
// is read-only while locked, so only the editor's own renumbering writes it.
class SqlTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    SqlTableModel(QObject *parent, QSqlDatabase db);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    virtual void unlockQuestionColumn();
    virtual void lockQuestionColumn();

private:
    bool questionColumnUnlocked = true;
};

// The only access to answer-key files: SQLite databases with one table of
// questions, correct answers and points. Works on a course's working file, on
// an opened key in place, or on a working file filled from an older .spp
// file. Each object and each loadAnswerKey() call uses a connection name of
// its own and removes only that one. GUI thread, except loadAnswerKey().
class dbConnection : public QObject
{
    Q_OBJECT
public:
    enum dbSaveStatus {
        SaveOk = 0,
        SaveFileInUse = 1,
        SaveRecordsFailed = 2,
        SaveOverwriteFailed = 3,
        SaveRenameFailed = 4,
    };
    // Key position from 1 -> accepted answers (upper case) and points.
    using AnswerMap = QMap<int, QPair<QStringList, double>>;

    // isFile false: path is a folder and the working file is the folder's
    // working database; true: path is a .sqlite key or an .spp file to import.
    dbConnection(const QString &path, bool isFile, QObject *parent = nullptr);
    ~dbConnection() override;

    virtual SqlTableModel *getModel();
    virtual void closeDatabase();
    virtual dbSaveStatus save(const QString &destination);
    virtual void backupTable();
    virtual void restoreTable();

    // Rows in ascending question order: (answer trimmed, points "1,234.50").
    // With buildMap, answers fills from position 1; it is emptied always.
    static QList<QStringList> loadAnswerKey(const QString &fileName, bool buildMap, AnswerMap &answers);

    QString workingPath() const { return path; }
    QString connectionName() const { return connection; }

private:
    void openWorking(const QString &prefix);
    void parseV6SppFile(const QString &folder);
    void prepareTable();
    bool archiveTable();
    void dropBackupTable();
    void clearTable();
    bool rowsAreNumbers() const;
    bool writeModelToTable();
    bool exec(const QString &statement);
    void releaseModelQuery();
    dbSaveStatus moveWorkingFile(const QString &destination);

    QSqlDatabase db;
    QString connection;
    QString path;
    QPointer<SqlTableModel> model;
    QStringList staleConnections;
    bool fromFile = false;
};

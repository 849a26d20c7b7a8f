#pragma once

// A cloud protocol object that throws on demand or answers a scripted text;
// the real one throws nothing and sends nothing for the web-format lookups.
#include "driver/isleeper.h"
#include "driver/votesourcetypes.h"
#include "services/cloud/iprotocolvornclicker.h"
#include "services/cloud/vornclickerexception.h"
#include "services/mainwindowpeers.h"

#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>
#include <string>

enum class Fault { None, Protocol, Other };

class NoSleep : public ISleeper
{
public:
    void sleepShort() override {}
    void sleepMedium() override {}
    void sleepLong() override {}
    void sleepOneSecond() override {}
    void sleepTwoSeconds() override {}
    void sleep(int, char) override {}
};

class StoredAccount : public ICloudVotingManager
{
public:
    std::string email = "YW5uQGV4YW1wbGUuZWR1";
    std::string password = "cHc=";
    bool isVornEnabled() override { return true; }
    bool isVornCourseEnabled() override { return true; }
    void getUserInfo(std::string &e, std::string &p) override
    {
        e = email;
        p = password;
    }
    void getInstructorName(QString &, QString &, QString &) const override {}
    void getInstitutionInfo(QString &, QString &) const override {}
};

// Answers the scripted text, or else "ok" plus the credentials it was
// handed, or throws.
class ThrowingProtocol : public IProtocolVornClicker
{
public:
    Fault fault = Fault::None;
    bool scripted = false;
    std::string script; // the reply when scripted, empty included

    std::string act(const std::string &email = std::string(), const std::string &password = std::string())
    {
        if (fault == Fault::Protocol)
            throw VornClickerException("service gone");
        if (fault == Fault::Other)
            throw std::runtime_error("not the protocol's");
        if (scripted)
            return script;
        return "ok" + (email.empty() && password.empty() ? std::string() : " " + email + " " + password);
    }

    bool pingWS() override { return !act().empty(); }
    bool pingDB() override { return !act().empty(); }
    std::string login(const std::string &e, const std::string &p, ErrResp &) override { return act(e, p); }
    std::string instructorAccountCreation(const std::string &, const std::string &, const std::string &,
                                          const std::string &, const std::string &e, const std::string &p,
                                          ErrResp &) override
    {
        return act(e, p);
    }
    std::string keepConnectionAlive(const std::string &e, const std::string &p, ErrResp &) override
    {
        return act(e, p);
    }
    QJsonArray getCourseDisciplines(ErrResp &) override { return QJsonArray{QString::fromStdString(act())}; }
    std::string getRegisteredForVellumetId(const std::string &id) override
    {
        return scripted ? act() : act() + " " + id;
    }
    std::string GetUnivMAC(const std::string &) override { return act(); }
    std::string fetchCourseList(const std::string &e, const std::string &p, ErrResp &) override { return act(e, p); }
    std::string fetchOneCourse(const std::string &e, const std::string &p, const std::string &, ErrResp &) override
    {
        return act(e, p);
    }
    std::string fetchOneCourseRoster(const std::string &e, const std::string &p, const std::string &, bool,
                                     ErrResp &) override
    {
        return act(e, p);
    }
    AsynchHttpRequest *getCourseRequest() override
    {
        act();
        return reinterpret_cast<AsynchHttpRequest *>(this);
    }
    AsynchHttpRequest *getSessionRequest() override
    {
        act();
        return reinterpret_cast<AsynchHttpRequest *>(this);
    }
    std::string requestDeleteVornCourse(const std::string &e, const std::string &p, const std::string &,
                                        ErrResp &) override
    {
        return act(e, p);
    }
    std::string startSession(WebServerCourse, const std::string &e, const std::string &p, const QUuid &,
                             ErrResp &) override
    {
        return act(e, p);
    }
    std::string closeSession(WebServerCourse, const std::string &e, const std::string &p, ErrResp &) override
    {
        return act(e, p);
    }
    std::string startPolling(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *) override { return act(); }
    std::string sendScreenshot(IVoteSessionMutators *, const BaseIdx &, SessionsParameters *) override { return act(); }
    std::string stopPolling(SessionsParameters *) override { return act(); }
    std::string FetchVotes(const std::string &, const std::string &e, const std::string &p) override
    {
        return act(e, p);
    }
    std::string registerInstructorMAC(RegisterInstrParameters *, std::string &e, std::string &p) override
    {
        return act(e, p);
    }
    std::string deleteCourse(std::string &, std::string &e, std::string &p, bool &) override { return act(e, p); }
    std::string renameCourse(std::string &, std::string &, std::string &e, std::string &p) override
    {
        return act(e, p);
    }
    std::string createCourse(WebServerCourse &, ErrResp &) override { return act(); }
    std::string searchInstitutions(QJsonObject &, const QString &, ErrResp &) override { return act(); }
    std::string getInstructorProfile(QJsonObject &, ErrResp &) override { return act(); }
    std::string setInstructorProfile(QJsonObject &, ErrResp &) override { return act(); }
    std::string passwordReset(QJsonObject &, ErrResp &) override { return act(); }
    std::string updatePassword(QJsonObject &, ErrResp &) override { return act(); }
    std::string sendCorrectAnswer(const QString &, const VoteSessionID &, QUuid, VornQuestion *, bool) override
    {
        return act();
    }
    std::string sendDeleteQuestion(VornQuestion *, ErrResp &) override { return act(); }
    std::string sendDeleteSession(QUuid, ErrResp &) override { return act(); }
    bool createVoteHttpRequest(const std::string &) override { return act().empty(); }
    std::string createInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &, bool) override
    {
        return act();
    }
    std::string updateInstructorRegistrationRecord(const QJsonObject &, const QString &, bool, ErrResp &, bool) override
    {
        return act();
    }
    std::string instructorRegistrationRecordUponLaunch(const QJsonObject &, const QString &, bool, ErrResp &,
                                                       bool) override
    {
        return act();
    }
    std::string getInstructorRegistrationServerTime(QJsonObject &, bool, ErrResp &, bool) override { return act(); }
    void releaseVoteHttpRequest() override { act(); }
    void cutVoteFetch(ChannelCut) override {}
    QString getClientTag() override { return QString(); }
};

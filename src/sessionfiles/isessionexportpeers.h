#pragma once

#include "model/demographicsquestion.h"

#include <QString>
#include <QStringList>

// What the session exporter asks of objects that live in higher layers (the
// polling toolbar, the loan dialog, the demographics store). Each is
// implemented there and handed to the exporter at start-up; any may be null.

// The polling toolbar's demographic state.
class IDemographicsRunState
{
public:
    virtual ~IDemographicsRunState() = default;
    // The toolbar's demographic-question counter (0 when none is current);
    // fills `question` when the counter names one of its questions.
    virtual int getCurrentDemographicsQuestion(DemographicsQuestion &question, bool *running, int *count) = 0;
    // True from the store of a run's last demographic poll until a poll is
    // stored again with no demographic question current.
    virtual bool isDemographicsRunFinished() const = 0;
};

// Temporary (class-session) loans of remotes.
class ITemporaryLoanLookup
{
public:
    virtual ~ITemporaryLoanLookup() = default;
    // Empties `student`; true with the borrower's student ID when the remote
    // is on a temporary loan.
    virtual bool getTemporaryStudent(const QString &remoteId, QString &student) = 0;
};

// The course's store of demographic answers.
class IDemographicsVoteStore
{
public:
    virtual ~IDemographicsVoteStore() = default;
    // Stores the student rows (CSV lines, cells quoted where they hold a comma
    // or a quote: split them with tallomir::parseCsvLine) as the answers to
    // `question`. False when they could not be stored.
    virtual bool saveVotes(const DemographicsQuestion &question, const QStringList &studentRows) = 0;
};

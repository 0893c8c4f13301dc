#pragma once

#include "platform/values/clock.h"
#include "platform/values/record.h"

#include <QString>

#include <optional>

namespace tavelorn {

struct NewFirm {
    QString name;
    QString folder;
    /// The period runs from this day to the end of its year. A firm set up late in the year still keeps its
    /// books from the year's first day.
    Date firstDay = Date(Clock::today().year(), 1, 1);
    /// TYPPLATCE: 1 monthly, 2 quarterly VAT payer, 0 not a payer.
    int vatPayer = 0;
    /// The template folder that gives the rows; VZOR\ when there is none.
    QString rowsFolder;
};

/// Asks for a name, a folder, the VAT payer kind and the period's start, and creates the firm. Answers its
/// number, or 0 when the user gave up. After a failure the user is told and asked again.
int vytvornovou();

/// Creates a firm with its data and its first two users, without a word to the user, and answers its number.
/// When it throws, nothing of the firm is left.
int createFirm(const NewFirm& firm);
/// The same for a whole row of SYMAIN that is not stored yet. It asks for the template folder first, and
/// tells the user how to log in afterwards.
int createFirmFromRow(const Record& row);

/// Why a firm cannot have its data in this folder; nothing when it can. `fino` is the firm's own number, if
/// it has a row already.
std::optional<QString> objectionToFolder(const QString& folder, int fino = 0);

/// Who logs in as a firm's first administrator: a row of SYLUSK's name, login name and password hash.
struct AdministratorLogin {
    QString name;
    QString loginName;
    QString passwordHash;
};

/// Writes the row of a firm whose data lie in the folder already, with the template of the administrator's
/// rights and one administrator who logs in as given, without a word to the user; answers its number.
int enrolFirm(const QString& name, const QString& folder, const AdministratorLogin& administrator);

/// Adds to a firm an administrator who inherits the rights of its template of the administrator's rights.
void addAdministrator(int fino, const AdministratorLogin& administrator);

/// Gives a firm its first two users, tells the user so and answers the firm's number. When no firm has the
/// number `fino`, its row is written first.
int tvorpristup(const QString& name, const QString& folder, int fino = 0);

/// Builds the data folder of a firm that has only its row and users so far. With a `source` folder it gets
/// that firm's tables, empty, in a store of its kind; otherwise those of the template, filled. Repeated with
/// a `source`, it only brings the tables to that firm's structure.
///
/// A folder that is in use is refused with Error. Any later failure also takes back the firm's row and users.
void tvordata(int fino, const QString& source = {});

} // namespace tavelorn

#pragma once

#include "platform/values/value.h"

#include <QStringList>

#include <chrono>
#include <map>

namespace tavelorn {

class Database;

/// The units that the user is working with. Formulas see each under its name: gmodul, gskakt, gfvakt and so
/// on.
struct CurrentUnits {
    QString gmodul;       ///< module of the active module window
    QString gwdno = "01"; ///< layout variant of its unit
    QString gdoakt;       ///< set of the document headers and partners
    QString gobakt;       ///< partner unit
    QString gskakt;       ///< stock set
    QString gskciakt;     ///< set of the stock item list
    QString gucakt;       ///< accounting set
    QString gsklokace;    ///< stock location
    QString gvklokace;    ///< location of work items

    /// The variables of all other modules, by their upper-case names.
    std::map<QString, QString> others;
};

/// Who is logged in, to which firm, and what they are working on. Formulas see the members whose names begin
/// with "g" or "_" as public variables.
class Session : public CurrentUnits {
public:
    static constexpr int userNameWidth = 15;

    // The user
    QString gaktjmeno;     ///< user name; empty before the login
    QString gaktzamek;     ///< id of this login, which names its sign of life and marks the rows it edits
    QStringList gvzorpris; ///< the template users whose rights the user inherits, nearest first
    QString columnFile;    ///< the table with the user's grid columns: "_A81K2P0.UDF"

    // The firm
    int gfino = 0;           ///< its number; 0 before the login
    QString gfikod;          ///< its short code
    QString gpathf;          ///< its data folder
    QString gpathw;          ///< its folder of layouts
    QString gpatht;          ///< the user's folder for temporary files
    Date gdatum;             ///< the working date
    bool g_uconline = false; ///< documents are posted as they are saved

    // The desktop
    bool gbeh = true;       ///< the main loop goes on
    QString gaktmenu;       ///< name of the menu bar
    QString gaktobj;        ///< public name of the active window
    QString gaktdoklad;     ///< public name of the document being edited
    QString ggrid;          ///< path of the grid that had the focus last
    bool gsydata = false;   ///< the active window shows a list
    bool gsymark = false;   ///< whose rows can be marked
    Value globveta = "";    ///< the record copied from one window for another
    QString _nalezeno;      ///< a look-up has positioned the code list already
    int _urovendetailu = 0; ///< leading characters of the account by which reports group; 0 for all

    // From tavelorn.ini
    std::chrono::seconds yk_max_tran{60};  ///< how long a writer waits for its turn
    std::chrono::seconds yk_max_zamek{10}; ///< the age at which another writer's stamp is stale

    /// The database of the open firm. Throws Error before the login.
    Database& firm() const;

    /// The module's current unit (g + module + akt); empty when the user has none.
    QString currentUnit(const QString& module) const;
    /// The empty unit forgets it.
    void setCurrentUnit(const QString& module, const QString& unit);
    /// The module's current location (g + module + lokace); empty when it has none.
    QString currentLocation(const QString& module) const;
    void setCurrentLocation(const QString& module, const QString& location);
    /// Replaces all current units and locations.
    void setCurrentUnits(const CurrentUnits& units);

    /// Starts afresh, with nobody logged in, and shows the members to formulas.
    void reset();

private:
    QString variable(const QString& name) const;
    void setVariable(const QString& name, const QString& value);
};

/// The session of this process.
Session& session();

/// Puts the user's current units back as they were when it goes, whatever a routine made current meanwhile.
class KeptUnits {
public:
    KeptUnits() : before_(session()) {}
    ~KeptUnits() { static_cast<CurrentUnits&>(session()) = before_; }

private:
    CurrentUnits before_;
};

} // namespace tavelorn

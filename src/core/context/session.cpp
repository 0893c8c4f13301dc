/*
 * Holds the one session of the process and publishes its state as variables that formulas read and
 * write in place. A unit or location is found by a name built from its module: names in
 * `unitMembers` lead to a member, and other names to the map `others`. Members are published
 * together by reset(), while entries of `others` are published and released one by one as they
 * come and go. Because the variables refer to the session's own storage, an entry has to be
 * released before its string is destroyed.
 */
#include "core/context/session.h"

#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/working_year.h"

namespace tavelorn {
namespace {

/// The variables of units and locations that are members, by name.
const std::map<QString, QString CurrentUnits::*> unitMembers{
    {"GDOAKT", &CurrentUnits::gdoakt},       {"GOBAKT", &CurrentUnits::gobakt},
    {"GSKAKT", &CurrentUnits::gskakt},       {"GSKCIAKT", &CurrentUnits::gskciakt},
    {"GUCAKT", &CurrentUnits::gucakt},       {"GSKLOKACE", &CurrentUnits::gsklokace},
    {"GVKLOKACE", &CurrentUnits::gvklokace},
};

// SK gives GSKAKT, which is a member; FV gives GFVAKT, which is kept in `others`.
QString unitVariable(const QString& module) {
    return "G" + upper(module) + "AKT";
}

QString locationVariable(const QString& module) {
    return "G" + upper(module) + "LOKACE";
}

/// Formulas compare and join user names with fields, so they get them as wide as those.
void publishUserNames(Session& shown) {
    const auto wide = [](const QString& name) { return padded(name, Session::userNameWidth); };
    variables::publish({"gaktjmeno", [&shown, wide] { return Value(wide(shown.gaktjmeno)); },
                        [&shown](const Value& name) { shown.gaktjmeno = name.as<QString>(); }});
    variables::publish({"gvzorpris",
                        [&shown, wide] {
                            // The names are joined without a separator, and the padding alone
                            // keeps them apart: two short names give 30 characters, the second
                            // starting at offset 15.
                            QString names;
                            for (const QString& name : shown.gvzorpris)
                                names += wide(name);
                            return Value(names);
                        },
                        nullptr});
}

// The variable is a plain count of seconds, converted on each read and write, so `span` must
// outlive it.
void publishSeconds(const QString& name, std::chrono::seconds& span) {
    variables::publish({name, [&span] { return Value(qint64(span.count())); },
                        [&span](const Value& seconds) { span = std::chrono::seconds(seconds.as<int>()); }});
}

// Binds to the members by reference, so `shown` must stay at its address for as long as the
// variables are in use.
void publish(Session& shown) {
    const auto show = [](const QString& name, auto& member) {
        variables::publish(Variable::boundTo(name, member));
    };
    publishUserNames(shown);
    for (const auto& [name, member] : unitMembers)
        show(name, shown.*member);
    show("gmodul", shown.gmodul);
    show("gwdno", shown.gwdno);
    show("gaktzamek", shown.gaktzamek);
    show("gfino", shown.gfino);
    show("gfikod", shown.gfikod);
    show("gpathf", shown.gpathf);
    show("gpathw", shown.gpathw);
    show("gpatht", shown.gpatht);
    show("gdatum", shown.gdatum);
    show("g_uconline", shown.g_uconline);
    show("gbeh", shown.gbeh);
    show("gaktmenu", shown.gaktmenu);
    show("gaktobj", shown.gaktobj);
    show("gaktdoklad", shown.gaktdoklad);
    show("ggrid", shown.ggrid);
    show("gsydata", shown.gsydata);
    show("gsymark", shown.gsymark);
    show("globveta", shown.globveta);
    show("_nalezeno", shown._nalezeno);
    show("_urovendetailu", shown._urovendetailu);
    publishSeconds("yk_max_tran", shown.yk_max_tran);
    publishSeconds("yk_max_zamek", shown.yk_max_zamek);
}

} // namespace

Database& Session::firm() const {
    if (gpathf.isEmpty())
        throw Error("Není otevřena žádná firma.");
    return Database::at(gpathf);
}

QString Session::currentUnit(const QString& module) const {
    return variable(unitVariable(module));
}

void Session::setCurrentUnit(const QString& module, const QString& unit) {
    setVariable(unitVariable(module), unit);
}

QString Session::currentLocation(const QString& module) const {
    return variable(locationVariable(module));
}

void Session::setCurrentLocation(const QString& module, const QString& location) {
    setVariable(locationVariable(module), location);
}

void Session::setCurrentUnits(const CurrentUnits& units) {
    const CurrentUnits wanted = units; // `units` may be this very session
    // Released while the old strings still exist, since the assignment below replaces the map that
    // holds them.
    for (const auto& [name, value] : others)
        variables::release(name);
    static_cast<CurrentUnits&>(*this) = wanted;
    // Taken by reference, so that each variable is bound to the string in the map and not to a
    // copy.
    for (auto& [name, value] : others)
        variables::publish(Variable::boundTo(name, value));
}

void Session::reset() {
    // Must come before the assignment below, which would destroy the strings in `others` while
    // their variables were still published.
    setCurrentUnits({});
    *this = Session();
    gdatum = Clock::today();
    takeWorkingYearFrom(gdatum);
    publish(*this);
}

QString Session::variable(const QString& name) const {
    if (const auto member = unitMembers.find(name); member != unitMembers.end())
        return this->*member->second;
    // Looked up with find(), so that asking for an unknown unit adds no empty entry.
    const auto other = others.find(name);
    return other == others.end() ? QString() : other->second;
}

void Session::setVariable(const QString& name, const QString& value) {
    if (const auto member = unitMembers.find(name); member != unitMembers.end()) {
        // A member stays published even when it is set to empty; only entries of `others`
        // disappear.
        this->*member->second = value;
    } else if (value.isEmpty()) {
        // The release comes first because the variable refers to the string that erase() destroys.
        variables::release(name);
        others.erase(name);
    } else {
        // A std::map does not move its entries when others are added or erased, so the bound
        // reference stays good until this one is erased.
        variables::publish(Variable::boundTo(name, others[name] = value));
    }
}

Session& session() {
    // Made on the first call, with the default values; its members become visible to formulas only
    // through reset().
    static Session one;
    return one;
}

} // namespace tavelorn

/*
 * Looks cursors up by alias in the one area list and passes the work on to the cursor states
 * behind them. The list also holds the focus that selection reads and sets, while relations are
 * kept as links in the parent's state. The scope classes at the end change the list or the focus,
 * or remember positions, and put them back.
 */
#include "platform/tables/work_areas.h"

#include "platform/tables/engine/area_list.h"
#include "platform/tables/engine/cursor_state.h"

namespace tavelorn {
namespace {

const AreaList::Area* areaNamed(const QString& alias) {
    return areaList().area(nameId(QStringView(alias).trimmed()));
}

const AreaList::Area& requireArea(const QString& alias) {
    if (const AreaList::Area* area = areaNamed(alias))
        return *area;
    throw Error(QString("Tabulka s aliasem „%1“ není otevřena.").arg(alias));
}

} // namespace

Cursor& workAreas::add(const QString& alias, Cursor cursor) {
    if (areaNamed(alias))
        throw Error(QString("Alias „%1“ už má jiná tabulka.").arg(alias));
    const auto owned = std::make_shared<Cursor>(std::move(cursor));
    // The list gets both the plain pointer that lookups return and the owner that keeps the cursor
    // alive. Alias passes no owner, because its cursor belongs to the caller.
    areaList().add(alias, *owned, owned);
    return *owned;
}

void workAreas::close(const QString& alias) {
    if (const AreaList::Area* area = areaNamed(alias))
        areaList().remove(area->serial);
}

void workAreas::closeAll() {
    while (!areaList().all().empty())
        areaList().remove(areaList().all().back().serial);
}

Cursor* workAreas::find(const QString& alias) {
    const AreaList::Area* area = areaNamed(alias);
    return area ? area->cursor : nullptr;
}

Cursor& workAreas::get(const QString& alias) {
    return *requireArea(alias).cursor;
}

std::shared_ptr<Cursor> workAreas::share(const QString& alias) {
    const AreaList::Area& area = requireArea(alias);
    // A cursor lent by Alias has no owner to share, so the caller gets a new Cursor on the same
    // state.
    return area.owned ? area.owned : std::make_shared<Cursor>(area.cursor->state());
}

QStringList workAreas::aliases() {
    QStringList names;
    for (const AreaList::Area& area : areaList().all()) {
        // An alias may be in the list twice while an Alias hides an earlier one; the area that a
        // lookup would find is the one named.
        if (areaNamed(area.alias) == &area)
            names << area.alias;
    }
    return names;
}

void workAreas::select(const QString& alias) {
    areaList().setFocus({.alias = isBlank(alias) ? QString() : requireArea(alias).alias});
}

QString workAreas::selected() {
    const AreaList::Area* area = areaList().currentArea();
    return area ? area->alias : QString();
}

void workAreas::relate(const QString& parent, Relation relation) {
    const AreaList::Area& child = requireArea(relation.child);
    // Stored as the list spells it, because unrelate() compares the names exactly.
    relation.child = child.alias;
    get(parent).state()->link({std::move(relation), child.cursor->state()});
}

void workAreas::unrelate(const QString& parent, const QString& child) {
    const std::shared_ptr<CursorState> state = get(parent).state();
    const Cursor* follower = find(child);
    // A child that is already closed is passed over here, but its link is still removed below.
    if (follower && state->leads(*follower->state()))
        follower->state()->stopAwaiting();
    const QString alias = upper(child.trimmed());
    state->unlink([&](const CursorState::Link& link) { return link.relation.child == alias; });
}

std::vector<Relation> workAreas::relations(const QString& parent) {
    std::vector<Relation> all;
    for (const CursorState::Link& link : get(parent).state()->links())
        all.push_back(link.relation);
    return all;
}

bool workAreas::skipRelated(const QString& parent) {
    const std::shared_ptr<CursorState> state = get(parent).state();
    // The order matters: the parent steps only when stepChildren() returns false, and nothing
    // moves once the parent has no row.
    return state->row() && (state->stepChildren() || state->step(false));
}

RelatedPlace::RelatedPlace(const QString& parent) : cursor_(workAreas::get(parent).state()) {
    marks_ = std::make_shared<const CursorState::Marks>(cursor_->marks());
}

void RelatedPlace::restore() const {
    cursor_->restore(*std::static_pointer_cast<const CursorState::Marks>(marks_));
}

Alias::Alias(const QString& alias, Cursor& cursor) : serial_(areaList().add(alias, cursor, nullptr)) {}

Alias::~Alias() {
    // Removed by serial, since the alias may also belong to the area that was hidden.
    areaList().remove(serial_);
}

Selection::Selection() : previous_(areaList().focus().alias), previousSubject_(areaList().focus().subject) {}

Selection::Selection(const QString& alias) : Selection() {
    // The delegated constructor has finished by now, so if select() throws, the destructor still
    // runs.
    workAreas::select(alias);
}

Selection::~Selection() {
    areaList().setFocus({previous_, previousSubject_});
}

} // namespace tavelorn

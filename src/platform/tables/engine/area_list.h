#pragma once

#include "platform/formula/row_scope.h"
#include "platform/tables/cursor.h"

#include <list>
#include <unordered_map>

namespace tavelorn {

/// The work areas of the process, which are also the rows that every formula sees.
class AreaList final : public RowScope {
public:
    struct Area {
        QString alias; ///< upper case
        int number;    ///< the lowest that was free, as SELECT() gives it
        int serial;    ///< never used twice
        Cursor* cursor;
        std::shared_ptr<Cursor> owned; ///< null when the cursor is only lent
    };

    /// What bare names and row functions without an alias mean.
    struct Focus {
        QString alias;
        /// A cursor that evaluates a formula counts as selected until something else is.
        CursorState* subject = nullptr;
    };

    /// Hides an area of the same alias until it is removed. Gives the serial.
    int add(const QString& alias, Cursor& cursor, std::shared_ptr<Cursor> owned);
    /// With its relations. One that is gone already is no failure.
    void remove(int serial);

    /// In the order of opening, hidden ones too.
    const std::list<Area>& all() const { return areas_; }
    // Each of these gives null when there is none.
    const Area* area(NameId alias) const;
    Cursor* find(NameId alias) const;
    const Area* currentArea() const;
    CursorState* current() const;

    const Focus& focus() const { return focus_; }
    /// Leaves out an alias that is closed and a subject that is no longer evaluating.
    void setFocus(Focus focus);

    std::optional<Value> field(NameId name) const override;
    std::optional<Value> field(NameId alias, NameId name) const override;
    QString tableOf(std::optional<NameId> alias) const override;

private:
    friend class Subject;

    void removeRelations(const Area& closed);

    std::list<Area> areas_;
    std::unordered_map<NameId, const Area*> visible_;
    int lastSerial_ = 0;
    Focus focus_;
    NameId selected_{};
    const CursorState* evaluating_ = nullptr;
};

AreaList& areaList();

/// Makes a cursor count as selected for a scope, though it may have no alias.
class Subject {
public:
    explicit Subject(CursorState& cursor);
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject();

private:
    AreaList::Focus previous_;
    const CursorState* outer_;
    /// The formula may close the cursor's work area.
    std::shared_ptr<CursorState> cursor_;
};

} // namespace tavelorn

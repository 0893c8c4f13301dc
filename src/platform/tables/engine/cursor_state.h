#pragma once

#include "platform/tables/engine/row_writer.h"
#include "platform/tables/engine/scan.h"
#include "platform/tables/table.h"
#include "platform/tables/work_areas.h"

#include <QHash>

namespace tavelorn {

/// What a Cursor is a handle of: a table, a view of it, a position, and the cursors that follow it.
class CursorState : public std::enable_shared_from_this<CursorState> {
public:
    struct Position {
        /// The first three are promises, which are kept when the row is first needed.
        enum class Kind {
            First,       ///< on the first row
            AfterParent, ///< wherever `relationKey` leads once `parent` has found its own row
            AtRelated,   ///< on the first row for `related`
            OnRow,
            AtEnd,
        };

        Kind kind = Kind::First;
        /// Its key is the place that steps go on from, and stays when the row is rewritten.
        RowAsOf current;
        bool atBeginning = false;
        bool found = false;
        /// The view that moveToTop() brought it here in, and the table's version then; null once it moves.
        SharedView topOf;
        std::uint64_t topVersion = 0;

        /// What a relation last asked this cursor to stand on.
        std::optional<Value> related;
        std::weak_ptr<CursorState> parent;
        std::optional<Formula> relationKey;
    };

    struct Link {
        Relation relation;
        std::weak_ptr<CursorState> child;
    };

    /// Where some cursors stood, and in which views.
    struct Mark {
        std::weak_ptr<CursorState> cursor;
        Position position;
        SharedView view;
    };
    using Marks = std::vector<Mark>;

    /// While it lives, the cursor shows another row, and its children follow that. It cannot be moved.
    class StandIn {
    public:
        StandIn(CursorState& cursor, const StoredRow& row);
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;
        ~StandIn();

    private:
        CursorState& cursor_;
        Marks children_;
        const StoredRow* previous_;
    };

    explicit CursorState(std::shared_ptr<Table> table);
    std::shared_ptr<CursorState> clone();

    const std::shared_ptr<Table>& table() const { return table_; }
    const View& view() const { return *view_; }
    const SharedView& sharedView() const { return view_; }
    /// Stays on the current row.
    void changeView(const std::function<void(View&)>& change);
    /// The private indexes, by name in upper case.
    QHash<QString, std::shared_ptr<PrivateIndex>>& indexes() { return indexes_; }

    /// Up to date. Null at the end.
    const StoredRow* row();
    /// Whether it has read a row, which asking does not make it do.
    bool isOnRow() const { return position_.kind == Position::Kind::OnRow; }
    /// Blank at the end.
    const Record& record();
    /// With its promises kept.
    const Position& position();
    Value evaluate(const Formula& formula);

    enum class Found { No, Yes };

    /// To the first row that a scan gives, or to the end.
    bool moveToFirstOf(Scan scan, Found found);
    /// To the first row of the view, or to the end when it shows none.
    bool moveToTop();
    /// Where moveToTop() left it, with the view and the table as they were then.
    bool isAtTop() const;
    bool step(bool backwards);
    bool goTo(RecordNumber number, Found found = Found::No);
    /// `keyed` is the view that the row's key comes from; null when it has none.
    void moveTo(RowAsOf row, const View* keyed, Found found = Found::No);
    void moveToEnd();
    void refresh();
    /// Changes the current row, and stands on it afterwards whatever the rules did with this cursor.
    void rewrite(const std::function<void(StoredRow&)>& edit, const WriteFlags& flags);
    /// The keys that begin with a value of the whole key formula.
    KeyRange keysFor(const Value& value);
    /// Throws Error in stored order.
    const KeyFormula& requireKey();
    /// Throws Error while the cursor's filter or index is being evaluated.
    void requireMovable() const;

    /// Of this cursor and all that follow it.
    Marks marks();
    /// Back to the row, order and range, without reading anything.
    void restore(const Marks& marks);

    // Relations; see relations.cpp.

    const std::vector<Link>& links() const { return links_; }
    void link(Link link);
    void unlink(const std::function<bool(const Link&)>& which);
    /// Whether `other` is this cursor or follows it, directly or not.
    bool leads(const CursorState& other) const;
    /// Works out now what the parent asks for, so that its later moves do not matter.
    void stopAwaiting();
    /// Steps the one-to-many cursors below this one to their next combination, if there is one.
    bool stepChildren();

private:
    void keepPromise();
    void reread();

    void leadChildren();
    void lead(const Link& link);
    void follow(std::optional<Value> related);
    void awaitParent(CursorState& parent, const Formula& key);
    void letChildrenAwait();
    void seekRelated();
    bool stepWithinRelated();
    void addChildMarks(Marks& marks) const;

    std::shared_ptr<Table> table_;
    SharedView view_;
    QHash<QString, std::shared_ptr<PrivateIndex>> indexes_;
    Position position_;
    /// Goes on from the current row; any move but a step in its direction drops it.
    std::unique_ptr<Scan> steps_;
    Record blank_;
    /// Keeps the key that requireKey() gave alive.
    SharedShape keyedShape_;
    const StoredRow* standIn_ = nullptr;
    std::vector<Link> links_;
};

} // namespace tavelorn

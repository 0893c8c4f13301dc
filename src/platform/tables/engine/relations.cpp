// How cursors follow each other. A parent that moves only works out the key for each child; the child reads
// its row when someone asks for it.

#include "platform/tables/engine/cursor_state.h"

namespace tavelorn {

using Kind = CursorState::Position::Kind;

// Refuses a link that would close a circle. As leads() counts the cursor itself, linking a cursor
// to itself fails too. This check is what lets the recursive walks over children end.
void CursorState::link(Link link) {
    const std::shared_ptr<CursorState> child = link.child.lock();
    if (child->leads(*this))
        throw Error(QString("Vazba na tabulku %1 by vedla v kruhu.").arg(link.relation.child));
    // Only a settled parent has its key worked out now. One that is itself still pending passes on
    // the key formula instead, so that linking does not force it to read.
    if (position_.kind == Kind::OnRow || position_.kind == Kind::AtEnd)
        lead(link);
    else
        child->awaitParent(*this, link.relation.key);

    // Each child has one link at most. Linking it again replaces the old link in place, which
    // keeps its turn in stepChildren().
    const auto earlier = std::ranges::find(links_, child, [](const Link& each) { return each.child.lock(); });
    if (earlier != links_.end())
        *earlier = std::move(link);
    else
        links_.push_back(std::move(link));
}

// Moves no cursor. A child that still waits can settle later, as its position holds the parent and
// the key.
void CursorState::unlink(const std::function<bool(const Link&)>& which) {
    std::erase_if(links_, which);
}

bool CursorState::leads(const CursorState& other) const {
    return this == &other || std::ranges::any_of(links_, [&](const Link& link) {
               const std::shared_ptr<CursorState> child = link.child.lock();
               return child && child->leads(other);
           });
}

bool CursorState::stepChildren() {
    // Works on a copy, so that a change to links_ during the steps cannot invalidate the
    // iterators.
    const std::vector<Link> links = links_;
    // The last link turns fastest, and a child's own children turn before the child does. With
    // one-to-many children A and B, B steps through its rows first; then A steps once and B starts
    // again.
    for (auto link = links.rbegin(); link != links.rend(); ++link) {
        const std::shared_ptr<CursorState> child = link->child.lock();
        if (!child || !(child->stepChildren() || (link->relation.oneToMany && child->stepWithinRelated())))
            continue;
        // As on an odometer, the later ones start again.
        std::for_each(link.base(), links.end(), [this](const Link& later) { lead(later); });
        return true;
    }
    return false;
}

void CursorState::leadChildren() {
    if (links_.empty())
        return;
    letChildrenAwait(); // so that no child keeps its old row when a key fails
    for (const Link& link : std::vector(links_))
        lead(link);
}

void CursorState::lead(const Link& link) {
    if (const std::shared_ptr<CursorState> child = link.child.lock())
        child->follow(row() ? std::optional(evaluate(link.relation.key)) : std::nullopt);
}

// Only notes the value; seekRelated() does the reading. Without a value the child will go to its
// end. Its own children must wait, since their keys depend on the row it has yet to find.
void CursorState::follow(std::optional<Value> related) {
    position_.kind = Kind::AtRelated;
    position_.related = std::move(related);
    letChildrenAwait();
}

void CursorState::awaitParent(CursorState& parent, const Formula& key) {
    position_.kind = Kind::AfterParent;
    position_.parent = parent.weak_from_this();
    position_.relationKey = key;
    letChildrenAwait();
}

void CursorState::letChildrenAwait() {
    for (const Link& link : links_) {
        if (const std::shared_ptr<CursorState> child = link.child.lock())
            child->awaitParent(*this, link.relation.key);
    }
}

// Turns the wait into a value, asking the parent for its row only now. A parent that is gone or on
// no row gives no value.
void CursorState::stopAwaiting() {
    if (position_.kind != Kind::AfterParent)
        return;
    const std::shared_ptr<CursorState> parent = position_.parent.lock();
    const Formula key = *position_.relationKey;
    follow(parent && parent->row() ? std::optional(parent->evaluate(key)) : std::nullopt);
}

// Without a tag the related value is a record number, so 17 leads to row 17. With a tag it is a
// key, and the first row in its range is taken.
void CursorState::seekRelated() {
    stopAwaiting();
    if (!position_.related)
        moveToEnd();
    else if (view_->order.tag.isEmpty())
        goTo(position_.related->as<int>(), Found::Yes);
    else
        moveToFirstOf(Scan(view_, {.range = keysFor(*position_.related)}), Found::Yes);
}

// By record number at most one row is related, so there is no next one. With a tag, rows keyed A1,
// A1, A2 and the value A1 give one successful step; the second lands on A2 and clears `found`.
bool CursorState::stepWithinRelated() {
    if (!row() || !position_.related || view_->order.tag.isEmpty())
        return false;
    const KeyRange keys = keysFor(*position_.related);
    position_.found = step(false) && keys.contains(position_.current.row.key);
    return position_.found;
}

// Gathers the whole tree below this cursor, each child ahead of its own children.
void CursorState::addChildMarks(Marks& marks) const {
    for (const Link& link : links_) {
        if (const std::shared_ptr<CursorState> child = link.child.lock()) {
            marks.push_back({child, child->position_, child->view_});
            child->addChildMarks(marks);
        }
    }
}

} // namespace tavelorn

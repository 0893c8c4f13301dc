#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// A modal window over a working copy of a stored document's items, in which the user completes one column
/// of them before a state is written. It does not come into being when the document's unit or header is
/// missing. "Uložit" writes back the rows that were changed; "Skončit" writes nothing.
class ItemListWindow : public mainform {
public:
    /// Shows the window and waits: true when saved. Nothing when it did not come into being.
    template <class Window, class... Arguments>
    static std::optional<bool> answerOf(Arguments... arguments) {
        const std::shared_ptr<Window> window = Window::template create<Window>(std::move(arguments)...);
        if (!window)
            return std::nullopt;
        return !window->showModal().isEmpty();
    }

protected:
    ItemListWindow(const QString& caption, const DocumentNumber& doklad);

    bool init() override;
    /// The document's header fields above the list; with its number too.
    Layout headerFields(bool withNumber);
    /// Writes the changed rows back and closes with success.
    void writeBack();

    const Unit& unit() const { return *unit_; }
    const Record& header() const { return header_; }
    Cursor& items() { return *items_; }
    /// For the grid, which is laid out before the copy is made.
    std::optional<Cursor>& itemSource() { return items_; }

    DocumentNumber doklad_;

private:
    std::optional<Unit> unit_;
    Record header_;
    std::optional<Cursor> items_;
};

} // namespace tavelorn

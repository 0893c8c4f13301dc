#pragma once

#include "platform/forms/layout.h"
#include "platform/formula/registry.h"

#include <functional>

namespace tavelorn {

class basepol;
struct EditedItem;

/// When a field of an item window may be typed in.
enum class Editable {
    Always,  ///< whenever the window is not read-only
    WhenNew, ///< only for a new item
    Never,
};

/// One field of an item window: where it stands, its caption and the class of its control.
struct ItemField {
    QString field;   ///< the item's field, or a control's own name when it shows a computed value
    QString page;    ///< the page's caption; empty above the pages
    QString label;   ///< caption, with "\<" before the access key; empty for none
    QString control; ///< the control class, such as "polkod"; empty for a plain field
    Editable editable = Editable::Always;
    /// Asked at every refresh; none is always visible.
    std::function<bool(basepol&)> visible;
    /// Asked at every refresh, in place of `editable`.
    std::function<bool(basepol&)> enabled;
    /// A read-only value that is no field of the item, such as a stock figure.
    std::function<Value(basepol&)> compute;
    int decimals = -1; ///< of a computed number
    int width = 0;     ///< in characters; 0 for as wide as the field, or a computed value as it may be
    /// The display mask of a plain text field, whose literal characters are stored with the text, or the look
    /// of a computed figure.
    QString mask;
    /// Typed letters become capitals.
    bool upper = false;
    /// The label's name, for the captions that a firm may replace (SYCAPT); empty for a plain label.
    QString labelName;
    bool logical = false; ///< a check box, whose caption stands beside it
    /// Stands in the row of the field before it, as a picker beside its field.
    bool besidePrevious = false;
    /// Only its caption, over the fields after it.
    bool heading = false;
};

/// The layout of one item window class: its caption, its pages and which field stands on which. The
/// variants of a module are changes of its base layout:
///
///     ItemLayout fvpolt1() {
///         ItemLayout layout = fvpol01();
///         layout.moveTo("sleva", "Ostatní");
///         layout.remove({"skp"});
///         return layout;
///     }
struct ItemLayout {
    QString caption;
    QStringList pages;
    std::vector<ItemField> fields;
    /// Plain labels: the firm's SYCAPT rows do not replace them.
    bool plainLabels = false;
    /// Offers "Rozklad", the breakdown of the item.
    bool breakdown = true;
    /// The breakdown button's caption, which some layouts name for what the breakdown holds there.
    QString breakdownCaption = "\\<Rozklad";
    /// A price is required (`nutnacena`): an item filled from its code whose unit price comes out 0 gets 1.
    bool nutnacena = false;
    /// Controls of the window's own beside its buttons, such as a mark that the item's save reads.
    std::function<Layout(basepol&)> extras;
    /// What stands below the fields above the pages, in place of the pages, for a window laid out as a block
    /// of its own; it places the layout's fields through basepol::placed(). None shows the pages.
    std::function<Layout(basepol&)> body;
    /// The save of the item into the copy in place of the base's ulozpol(), for a window that checks less and
    /// keeps what was typed; false refuses it.
    std::function<bool(EditedItem&)> save;
    /// What the window does with its item before the base saves it; false refuses the save and the window
    /// stays as it is.
    std::function<bool(basepol&)> beforeSave;
    /// What the window shows beside the item once it is loaded, new or stored, such as a text of its own.
    std::function<void(basepol&)> shown;
    /// What the window writes beside the item once the base has saved it; the record is the saved row.
    std::function<void(basepol&)> afterSave;
    /// What a new item takes beyond the base's defaults, such as numbers carried over from the row before.
    std::function<void(basepol&, Record& item)> prepareNew;
    /// The caption of the serial-number button, which some layouts name for what the numbers mean there; an
    /// empty one hides the button.
    QString serialCaption = "S/\\<N";
    /// Asked at every refresh whether "Skončit" is shown, as a firm's right may hide it; none always shows
    /// it.
    std::function<bool(basepol&)> closeShown;
    /// Changes the first new item of a window, as a module gives it a type and location of its own; the
    /// items after it keep those of the item before.
    std::function<void(basepol&, Record& item)> firstItem;

    /// Throws Error when there is no such field.
    ItemField& operator[](const QString& field);
    bool has(const QString& field) const;
    ItemLayout& remove(const QStringList& fields);
    /// Puts the field last on the page, or after `after` when given.
    ItemLayout& moveTo(const QString& field, const QString& page, const QString& after = {});
    ItemLayout& add(ItemField field, const QString& after = {});
};

/// Registers an item window class on its layout. The class is made by the document's inspol() and edipol()
/// with the item kind ("UCHB"), the item's key (empty for a new one) and the read-only flag.
void registerItemWindow(Registry& names, const QString& className, std::function<ItemLayout()> layout);

} // namespace tavelorn

#pragma once

#include "platform/forms/forms.h"

namespace tavelorn {

/// What a window offers the data toolbar while it is active.
enum class ShownData { None, List, MarkableList };

/// How a window takes part in the data menu's copy and paste of a record:
///     datovyobjekt = {.record = &record(), .klic = {"KOD"}};
struct DataObject {
    /// An editor's record, which can be copied and pasted into.
    Record* record = nullptr;
    /// A list gives the cursor of its active grid instead, whose current row can only be copied.
    std::function<Cursor*()> row;
    /// The key fields, which are pasted only under the right KOPYKLIC.
    QStringList klic;
    /// The fields that are never pasted, such as the JEDNNO of a partner's card.
    QStringList kept;
    /// Runs after a paste; an item's editor then looks its code up again.
    std::function<void(const Record& copied)> pasted;
};

/// What `mainform` and `detform` share: the firm's colour, the zoom settings, `gaktobj`, and what the data
/// toolbar and the inactivity timer are told.
///
/// A subclass overrides the three when...() members, which need not call their base.
class FirmWindow : public Window {
public:
    /// While the window is active, `gsydata` and `gsymark` then say so and the data toolbar follows.
    void setShownData(ShownData data);

    /// Of a set, that of the main window counts.
    DataObject datovyobjekt;

protected:
    explicit FirmWindow(Live<QString> caption);

    /// False for a window that works for the one behind it, such as the print manager, whose formulas must
    /// still find that one under `gaktobj`.
    virtual bool namesActiveObject() const { return true; }
    virtual void whenActivated(bool /*firstTime*/) {}
    virtual void whenDeactivated() {}
    /// Its details have closed by now. It does not run for a window whose init() refused.
    virtual void whenClosed() {}

private:
    /// Becomes the window that `gaktobj` names.
    virtual void takeTurn() = 0;
    virtual void leaveDesktop() {}

    void onActivate() final;
    void onDeactivate() final;
    void onClosed() final;
    void onUserActivity() final;

    ShownData shownData_ = ShownData::None;
    bool wasActive_ = false;
};

/// The base of every window that stands by itself. It has an entry in the Window menu.
///
///     class seljedn : public mainform {
///     public:
///         seljedn(const QString& name) : mainform("Výběr aktuální jednotky", name) {}
///     private:
///         Layout layout() override;
///     };
class mainform : public FirmWindow {
public:
    /// Closes the window with its details.
    void zavriokno() { close(); }

    /// The number of its entry in the Window menu; 0 until it is first active.
    int winpor() const { return winpor_; }
    /// Gives the open windows their entries again, after the menu bar was rebuilt.
    static void relistWindows();

    /// When both are set, the window with the public name `nextwin` closes with this one.
    bool mujmodal = false;
    QString nextwin;

    /// For a canClose() that would lose what the user entered: asks SYSTEM 9 and answers whether to close.
    /// A user who stays has the field that the close left unchecked checked now, as leaving it would have.
    bool askToLeave();

protected:
    /// A window without a public name gets a generated one when it is first active.
    explicit mainform(Live<QString> caption = {}, const QString& publicName = {});

private:
    friend class FirmWindow;
    friend class detform;

    void takeTurn() final;
    void leaveDesktop() final;
    void list(bool marked);
    void unlist();

    int winpor_ = 0;
};

/// The base of a window that belongs to a main one, such as an item of a document. It is made with
/// createDetail(), and while it is shown its main window takes no input.
class detform : public FirmWindow {
protected:
    explicit detform(Live<QString> caption = {}) : FirmWindow(std::move(caption)) {}

private:
    void takeTurn() final;
};

} // namespace tavelorn

#pragma once

#include "documents/details/description_windows.h"
#include "platform/tables/cursor.h"
#include "vending/machines/description_coding.h"

namespace tavelorn {

// The machine windows of a vending machine's service document, which "Popis zařízení" opens by the class that
// the intervention type names. Each reads the document's descriptions from its start index once, when it opens,
// and writes them once, when it closes, and only while the document is being edited by a user who holds the
// right that the button passes; the document's save stores them.

/// What the settings windows share: the options panel and the opening and closing.
class MachineSettings : public descdokl {
public:
    MachineSettings(const QString& caption, int first, const QString& right);

protected:
    Layout optionsPanel();
    /// Buttons of the window: "Zavřít", which Esc presses too.
    static Layout closing();
    /// A text box of a free text, which refuses the character that ends a coded entry.
    TextBox& freeText(const QString& name, QString& member, int width);
    bool editable() const { return editable_; }
    void whenClosed() final;
    /// Reads the descriptions into the window.
    virtual void read() = 0;
    /// Writes the window into the descriptions.
    virtual void write() = 0;

    MachineOptions options_;

private:
    bool init() final;

    bool editable_ = false;
};

/// `desckava`: the fourteen named drinks with their prices, in description s, and the options in s+1.
class desckava : public MachineSettings {
public:
    using MachineSettings::MachineSettings;

private:
    Layout layout() override;
    void read() override;
    void write() override;

    std::array<bool, 14> ticked_{};
    std::array<int, 14> prices_{};
};

/// `desckava2`: ten shelves of packaged goods, each with a price and three item codes, in s+2 … s+11; the
/// options in s+1.
class desckava2 : public MachineSettings {
public:
    using MachineSettings::MachineSettings;

private:
    Layout layout() override;
    void read() override;
    void write() override;

    std::array<Shelf, shelfCount> shelves_{};
};

/// `desckava3`: sixty numbered slots "10" … "69" with a price and an item code, six lines of ten in s+2 … s+7;
/// the options in s+1.
class desckava3 : public MachineSettings {
public:
    using MachineSettings::MachineSettings;

private:
    Layout layout() override;
    void read() override;
    void write() override;

    std::array<SlotLine, slotLineCount> lines_{};
    std::array<std::array<bool, 10>, slotLineCount> ticked_{};
};

/// `desckava4`: the drinks of the drink list KAVACONF.INI in the working folder (code page 1250, a drink a
/// line: five characters of key, then its name) with a price and a description for this machine; the menu of
/// the priced drinks in s … s+3 and the options in the row after it.
class desckava4 : public MachineSettings {
public:
    desckava4(const QString& caption, int first, const QString& right);
    /// The file's name, looked up in the working folder.
    static inline const QString drinkList = "KAVACONF.INI";

private:
    Layout layout() override;
    void read() override;
    void write() override;
    /// A menu too long for its rows is refused, so that it never runs into the descriptions after them.
    bool canClose() override;
    QString menu() const;

    Cursor drinks_;
    /// Whether the drink list gave any drink: without it the stored menu is kept as it is.
    bool listed_ = false;
    QString storedMenu_;
};

/// `desckava1` "Umístění automatu": where the machine stands, in description s alone.
class desckava1 : public descdokl {
public:
    desckava1(const QString& caption, int first, const QString& right);

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    bool editable_ = false;
    Placement placement_;
};

} // namespace tavelorn

#pragma once

#include "documents/fields/header/header_field.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/lists/combo_box.h"

#include <functional>

namespace tavelorn {

/// The document's visible number, which no other document of its unit may have.
class dokcislodokl : public Fluent<dokcislodokl, HeaderTextBox> {
public:
    dokcislodokl();

protected:
    Verdict checkAfterHook() override;
};

/// The partner's own number of the document, which the same partner may not have given another document
/// of the unit; tested when `overovat` is on or the user holds DUPLICITA.
class dokdoklno : public Fluent<dokdoklno, HeaderTextBox> {
public:
    dokdoklno() { length(20); }
    dokdoklno& overovat(bool test) { return overovat_ = test, *this; }

protected:
    void onRefresh() override;
    Verdict checkAfterHook() override;

private:
    bool overovat_ = true;
};

/// The serial number of the serviced device on a service document. A listed device gives the header its type,
/// maker, dealer and customer; under JENZCISL only listed devices are taken and under NUTNESC one is needed,
/// the device list being offered then. It has no hook.
class dokvcislo : public Fluent<dokvcislo, HeaderTextBox> {
public:
    using Taking = std::function<void(const Record& device)>;

    dokvcislo() {
        upper();
        length(32);
    }

    /// What a listed device gives the header, for a window whose settings keep some of the header as it is;
    /// by default all of the above, the partner's check then running as for a typed code.
    dokvcislo& takes(Taking take) { return take_ = std::move(take), *this; }
    /// The device list that a refused number offers, for a window that orders or limits it its own way.
    dokvcislo& offers(std::function<void()> offer) { return offer_ = std::move(offer), *this; }

protected:
    Verdict check() override;

private:
    void fillFrom(const Record& device);
    void offerDevices();

    Taking take_;
    std::function<void()> offer_;
};

/// An amount in the document's currency, whose checks belong to the windows that place it.
class dokdevcastka : public Fluent<dokdevcastka, TextBox> {};

/// "..." beside a bank header's variable symbol: the open documents with that symbol, of which the chosen one
/// gives the header its symbols, accounts and amount.
class dokvsymbol : public Button {
public:
    dokvsymbol();

    void click() override;
};

/// The variable symbol, whose list offers the open documents of the header's side; one chosen from the list
/// gives the header its bank accounts.
class dokvarsymbol : public Fluent<dokvarsymbol, ComboBox> {
public:
    dokvarsymbol();

protected:
    void onEnter() override;
    void onDropDown() override;
    Verdict check() override;

private:
    bool rozbaleno_ = false;
};

/// The item of another document of the same device that this service item answers (`aradek`).
class polaradek : public Fluent<polaradek, ComboBox> {
public:
    polaradek();

protected:
    void onPlaced() override;
};

/// The item that this one is paired with (`krodkaz`); an item of the document is pointed back at this one.
class polkrodkaz : public Fluent<polkrodkaz, ComboBox> {
public:
    polkrodkaz();

protected:
    void onPlaced() override;
    Verdict check() override;
};

/// The stock item of a grid row, among those that the location can still give, optionally of one commodity.
class dokpreskod : public Fluent<dokpreskod, ComboBox> {
public:
    dokpreskod();
    dokpreskod& komodita(const QString& commodity) { return komodita_ = commodity, *this; }

protected:
    void onPlaced() override;
    Verdict check() override;

private:
    QString komodita_;
};

/// The quantity of a grid row, which the location must have free.
class dokpresmnoz : public Fluent<dokpresmnoz, TextBox> {
public:
    dokpresmnoz();

protected:
    bool mayEnter() override;
    Verdict check() override;
};

} // namespace tavelorn

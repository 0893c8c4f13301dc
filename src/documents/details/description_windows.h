#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"

#include <array>

namespace tavelorn {

/// The supplementary descriptions of the document that its window set edits ("Doplňkové popisy"): five lines
/// bound to the window's texts `desc`n to `desc`n+4. The document's save writes them.
class descdokl : public detform {
public:
    /// An empty caption keeps "Doplňkové popisy"; `first` 0 means 1. Without the right the lines are
    /// read-only; an empty right asks none.
    descdokl(const QString& caption, int first, const QString& right);

protected:
    Layout layout() override;
    bool init() override;
    /// Whether the texts may be changed now.
    bool mayEdit() const;
    QString textAt(int number);
    void setTextAt(int number, const QString& text);

    int first_;
    QString right_;
    std::array<QString, 5> lines_;
};

/// The same description as one long text, bound to `desc`n.
class descdokl1 : public descdokl {
public:
    using descdokl::descdokl;

private:
    Layout layout() override;
    bool init() override;

    QString text_;
};

/// The descriptions of one type of a stored document in a modal window of its own, which a state action opens
/// ("Doplňkové popisy dokladu"); what the window shows of them and how it saves them is its kind's.
class StoredDescriptions : public mainform {
public:
    StoredDescriptions(const DocumentNumber& doklad, const QString& type, bool readOnly);

protected:
    /// Shows the window and waits: true when the user saved. Nothing when there is no such document.
    static std::optional<bool> answer(const std::shared_ptr<StoredDescriptions>& window);
    /// Reads what the window shows of the stored document.
    virtual void read(const Unit& unit) = 0;
    Unit unit() const;

    DocumentNumber doklad_;
    QString typ_;
    bool readOnly_;
    QString popis_;

private:
    bool init() final;
};

/// The descriptions of one type of a stored document, read and written at once, for the state actions.
class doplnpopisy : public StoredDescriptions {
public:
    /// Shows the window and waits: true when the user saved. Nothing when there is no such document.
    static std::optional<bool> vratpopis(const DocumentNumber& doklad, const QString& type, bool readOnly);

    using StoredDescriptions::StoredDescriptions;

    /// "Uložit": refuses an empty description with STAVY 30.
    void save();

private:
    Layout layout() override;
    void read(const Unit& unit) override;

    bool long_ = false;
    std::array<QString, 5> lines_;
};

} // namespace tavelorn

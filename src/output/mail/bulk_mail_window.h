#pragma once

#include "platform/tables/cursor.h"
#include "ui/windows/mainform.h"

#include <memory>
#include <optional>

namespace tavelorn {

class Alias;

/// "Odesílání emailu" (`emailfiltr`): e-mails for rows that a caller has prepared, usually documents with
/// their partners. Each row gets the addresses of its partner's contacts of the chosen types, and is ticked
/// when it has one; the user ticks, unticks and corrects, and "Poslat" sends one e-mail per ticked row, or,
/// with "Seskupit emaily", one per address text. The caller's formulas make the subject, the text and the
/// attachments of each, with the row current; they see what the row before made of them as `_ef_predmet`,
/// `_ef_zprava` and `_ef_priloha`, so that rows of one e-mail can add to it.
class emailfiltr : public mainform {
public:
    /// What the caller's formulas make: the subject, the text and the attachments of each e-mail, and what
    /// runs after each row (sent alone, once its mail has gone), after each e-mail of the grouped send that
    /// went and once at the start.
    struct Formulas {
        QString fpredmet, fzprava, fpriloha;
        QString postrec, postemail, initemail;
    };

    /// `contactTypes` are types of OBKONT parted by commas, none taking every contact; `view` is the grid
    /// view whose columns are shown beside the addresses. `hidden` and `automat` are handed to the mail
    /// window of each e-mail.
    emailfiltr(QString name, QString alias, QString contactTypes, QString view, Formulas formulas,
               bool hidden, bool automat);
    ~emailfiltr() override;

    void vybrat();    ///< "Vybrat": ticks or unticks the current row
    void vybratVse(); ///< "Vybrat vše"
    void zrusVyber(); ///< "Zruš výběr"
    void poslat();    ///< "Poslat"

    /// The alias of the rows with their addresses (EMAILKONT) and ticks (EMAILVYB).
    const QString& curali() const { return curali_; }

private:
    Layout layout() override;
    bool init() override;

    void fillRows(Cursor& source);
    QString addressesOf(const Record& row, Cursor& contacts) const;
    std::vector<GridColumn> viewColumns() const;
    void tickAll(bool ticked);

    void sendEach();
    void sendGrouped();
    /// Evaluates the three formulas with the current row, each result replacing its text. False when one
    /// fails, which has been told: the mail cannot be made whole, so neither it nor those after it go.
    bool buildFromRow();
    /// Whether the mail went; a failure has been told.
    bool mailTo(const QString& addresses);
    void run(const QString& formula);

    QString aktali; ///< the caller's rows
    QStringList typkont;
    QString zobrazeni;
    Formulas formulas_;
    bool nezobr, auto_;
    bool skup = true; ///< "Seskupit emaily"

    std::optional<Cursor> rows_;
    QString curali_;
    std::unique_ptr<Alias> alias_;
    QString efPredmet_, efZprava_, efPriloha_;
};

/// Opens "Odesílání emailu" over the rows of `alias` (`SESTEF`), as data rows call it.
void SESTEF(const QString& alias, const QString& contactTypes, const QString& view, const QString& subject,
            const QString& body, const QString& attachments, bool hidden, bool automat,
            const QString& afterRow, const QString& afterMail, const QString& initial);

} // namespace tavelorn

#pragma once

#include <QString>

namespace tavelorn {

/// Mails one file that an output produced (`sendform`): the settings TISKPREDM and TISKZPR of the current
/// module name routines that rewrite the subject and the text, POGENPRIL one that may rework the file first.
/// Unless `automatic`, the user checks the message before it goes (OTOCAUTO turns that round). A file made
/// only for the mail (`deleteAfter`) is gone afterwards, sent or not. Answers whether the mail went: not when
/// the user closed the message unsent or mail is not set up, which he has been told.
bool sendform(QString subject, QString text, const QString& attachment, const QString& address,
              bool automatic, bool deleteAfter);

/// Hands an output to the routine `sendform` by name, as the print managers and the save-output window do,
/// so that what is registered under that name mails it. Answers false only when that routine answers that
/// the mail did not go; one that answers nothing is taken to have sent it.
bool mailOutput(const QString& subject, const QString& text, const QString& file, const QString& address,
                bool automatic, bool temporary);

/// One message through the mail window (`TVOREMAIL`): sent at once when `hidden`, which is how every caller
/// asks, else the window is shown to the user. The attachment is one file; `zip` packs it at the send, after
/// any check, which shows it as given. Answers whether a hidden one went; a shown one is the user's to send.
bool TVOREMAIL(const QString& body, const QString& subject, const QString& address, const QString& attachment,
               bool hidden, bool automatic, bool zip, const QString& sender);

/// A message to the address, which the user writes in the mail window: the e-mail buttons of the partner
/// card.
void writeMailTo(const QString& address);

} // namespace tavelorn

#pragma once

#include <QString>

namespace tavelorn {

/// Mails one file that an output produced (`sendform`): the settings TISKPREDM and TISKZPR of the current
/// module name routines that rewrite the subject and the text, POGENPRIL one that may rework the file first.
/// Unless `automatic`, the user checks the message before it goes (OTOCAUTO turns that round). A file made
/// only for the mail (`deleteAfter`) is gone afterwards, sent or not.
void sendform(QString subject, QString text, const QString& attachment, const QString& address,
              bool automatic, bool deleteAfter);

/// One message through the mail window (`TVOREMAIL`): sent at once when `hidden`, which is how every caller
/// asks, else the window is shown to the user. The attachment is one file; `zip` packs it first.
bool TVOREMAIL(const QString& body, const QString& subject, const QString& address, const QString& attachment,
               bool hidden, bool automatic, bool zip, const QString& sender);

/// A message to the address, which the user writes in the mail window: the e-mail buttons of the partner
/// card.
void writeMailTo(const QString& address);

} // namespace tavelorn

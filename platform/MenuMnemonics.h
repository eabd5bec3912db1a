#pragma once
// Every menu of the program offers each of its items by a letter of its own (its mnemonic, "&" in the caption).
// The tables give most items theirs; as a menu opens, an item without one, or whose letter an item above it already
// has, gets the first free letter or digit of its caption, the first letters of its words first. Captions that
// change at run time (the history spans, the recent files) are covered the same way.
#include <QList>
#include <QString>

class QAction;
class QObject;

namespace corvane::platform {

// The rule applied as any object of the application shows (applyLook has every one pass here): a menu or a menu
// bar gives its items their mnemonics.
void applyMenuMnemonics(QObject& shown);

// Gives the shown items of one menu their own mnemonics, as above; the items' other text stays as it was.
void giveMnemonics(const QList<QAction*>& items);

// The caption with the mnemonic on its character at `at` (an index into the caption without its mnemonic mark).
QString withMnemonicAt(const QString& caption, qsizetype at);
// The caption without its mnemonic mark ("&&", a shown ampersand, stays).
QString withoutMnemonic(const QString& caption);

} // namespace corvane::platform

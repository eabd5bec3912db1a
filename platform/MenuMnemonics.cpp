#include "MenuMnemonics.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace corvane::platform {

namespace {

QChar mnemonicOf(const QString& caption) {
    const QKeySequence m = QKeySequence::mnemonic(caption);
    return m.isEmpty() ? QChar() : QChar(static_cast<char16_t>(m[0].key())).toUpper();
}

// The place in the bare caption of the first character that is free, the first letters of words first; -1 if none.
qsizetype freePlace(const QString& bare, const QSet<QChar>& taken) {
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype i = 0; i < bare.size(); ++i) {
            const QChar c = bare.at(i);
            if (!c.isLetterOrNumber() || taken.contains(c.toUpper()))
                continue;
            const bool wordStart = i == 0 || !bare.at(i - 1).isLetterOrNumber();
            if (pass == 1 || wordStart)
                return i;
        }
    return -1;
}

} // namespace

QString withoutMnemonic(const QString& caption) {
    QString bare;
    bare.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                bare += QStringLiteral("&&");
            ++i;
            if (i < caption.size() && caption.at(i) != QLatin1Char('&'))
                bare += caption.at(i);
            continue;
        }
        bare += caption.at(i);
    }
    return bare;
}

QString withMnemonicAt(const QString& caption, qsizetype at) {
    const QString bare = withoutMnemonic(caption);
    return bare.left(at) + QLatin1Char('&') + bare.mid(at);
}

void giveMnemonics(const QList<QAction*>& items) {
    QList<QAction*> shown;
    for (QAction* a : items)
        if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty())
            shown << a;
    // The letters the captions give, each to the first item that has it.
    QSet<QChar> taken;
    QList<QAction*> without;
    for (QAction* a : shown) {
        const QChar m = mnemonicOf(a->text());
        if (m.isNull() || taken.contains(m))
            without << a;
        else
            taken.insert(m);
    }
    for (QAction* a : without) {
        const QString bare = withoutMnemonic(a->text());
        // A shown ampersand ("&&") is no place for a mnemonic: the bare caption is searched with those blanked.
        QString searched = bare;
        searched.replace(QStringLiteral("&&"), QStringLiteral("  "));
        const qsizetype at = freePlace(searched, taken);
        if (at < 0)
            continue;
        taken.insert(searched.at(at).toUpper());
        a->setText(withMnemonicAt(a->text(), at));
    }
}

void applyMenuMnemonics(QObject& shown) {
    if (auto* menu = qobject_cast<QMenu*>(&shown))
        giveMnemonics(menu->actions());
    else if (auto* bar = qobject_cast<QMenuBar*>(&shown))
        giveMnemonics(bar->actions());
}

} // namespace corvane::platform

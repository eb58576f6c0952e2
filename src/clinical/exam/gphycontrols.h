// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

#include <array>

// The general physical exam's controls as its window and its pages address
// them: arrays of controls named <prefix><index>, and groups of option
// buttons that stand for one word each.
namespace GphyControls {

// The controls named prefix0 to prefix(N-1) inside the form.
template<typename T, size_t N> std::array<T *, N> find(const QWidget *form, const char *prefix)
{
    std::array<T *, N> found {};
    for (size_t i = 0; i < N; ++i) {
        found[i] = form->findChild<T *>(QLatin1StringView(prefix) + QString::number(i));
        Q_ASSERT(found[i]);
    }
    return found;
}

// The word of the option chosen; the last word when none is.
inline QString chosenWord(const std::array<QRadioButton *, 3> &options, const QStringList &words)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return words.at(qsizetype(i));
    }
    return words.last();
}

// Chooses the word's option; a word that is none of them leaves the choice.
inline void chooseWord(
    const std::array<QRadioButton *, 3> &options, const QStringList &words, const QString &word)
{
    const qsizetype index = words.indexOf(word);
    if (index >= 0)
        options[size_t(index)]->setChecked(true);
}

} // namespace GphyControls

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;
class UnboundGrid;

// A list of dated entries of a history (surgeries, past illnesses ...): a
// one-column date grid ("Dates") and a text box with the description of the
// entry in the grid's current row. Entries keep the order they were typed
// in. Data is each entry's date, "~", its description, "~".
//
// The text box may be a QLineEdit, a QPlainTextEdit or a QTextEdit; its
// "Tag" property holds the index of the entry it shows (empty for none).
class clsDatesDescriptions : public QObject, public UnboundRowSource
{
    Q_OBJECT

public:
    explicit clsDatesDescriptions(QObject *parent = nullptr);
    ~clsDatesDescriptions() override;

    UnboundGrid *Grid() const;
    // Binds the grid (adding the "Dates" column when it has none) and takes
    // its events.
    void setGrid(UnboundGrid *grid);
    QWidget *TextBox() const;
    // Binds the description box and takes its focus changes.
    void setTextBox(QWidget *box);

    void TextBox_LostFocus();
    void TextBox_GotFocus();
    void KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void BeforeUpdate(bool &cancel) override;
    void RowColChange(const QVariant &lastRow, int lastCol);
    void Click() { }
    void UnboundAddData(UnboundRowBuffer &rowBuf, QVariant &newRowBookmark) override;
    void UnboundReadData(
        UnboundRowBuffer &rowBuf, const QVariant &startLocation, bool readPriorRows) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
    void UnboundDeleteRow(QVariant &bookmark) override;
    QString Data() const;
    void setData(const QString &text);
    void AfterInsert();

    int entryCount() const { return int(m_entries.size()); }
    QDateTime entryDate(int index) const { return m_entries.value(index).date; }
    QString entryDescription(int index) const { return m_entries.value(index).description; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QDateTime date;
        QString description;
    };

    QString tag() const;
    void setTag(const QString &tag);
    QString boxText() const;
    void setBoxText(const QString &text);
    void clearTextBox();

    QVector<Entry> m_entries;
    QPointer<UnboundGrid> m_grid;
    QPointer<QWidget> m_textBox;
};

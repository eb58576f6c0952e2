// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLineEdit>

#include <memory>

class clsEditNumeric;

// A box for a whole, non-negative number with the numeric field's typing
// rules (digits only, Delete clears, Enter moves on). Up and Down step the
// value by one, Page Up and Page Down by the big increment; with the tests
// on, the value stays between 0 and the maximum.
class kvEditNumeric : public QLineEdit
{
    Q_OBJECT

public:
    explicit kvEditNumeric(QWidget *parent = nullptr);
    ~kvEditNumeric() override;

    // The number shown (0 when the box is empty).
    double Value() const;
    void setValue(qint64 value);

    // Designer settings.
    QString formatString() const { return m_formatString; }
    void setFormatString(const QString &format) { m_formatString = format; }
    double max() const { return m_max; }
    void setMax(double max);
    int bigIncrement() const { return m_bigIncrement; }
    void setBigIncrement(int increment) { m_bigIncrement = increment; }
    bool maxTest() const { return m_maxTest; }
    void setMaxTest(bool on);
    bool minTest() const { return m_minTest; }
    void setMinTest(bool on) { m_minTest = on; }

signals:
    // The value changed (by the user or the program).
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void step(qint64 by);

    std::unique_ptr<clsEditNumeric> m_editor;
    QString m_formatString;
    double m_max = 0;
    int m_bigIncrement = 10;
    bool m_maxTest = false;
    bool m_minTest = false;
};

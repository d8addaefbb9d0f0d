/*
 * Collects measured values per subject and measure in the order they are added, and reports them
 * sorted or as their median. An unknown subject or measure gives an empty list.
 */
#include "bench/startup/figures.h"

#include <algorithm>

void Figures::add(const QString &subject, Measure measure, double value)
{
    m_values[subject][measure].append(value);
}

QList<double> Figures::values(const QString &subject, Measure measure) const
{
    QList<double> sorted = m_values.value(subject).value(measure);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::optional<double> Figures::median(const QString &subject, Measure measure) const
{
    const QList<double> sorted = values(subject, measure);
    if (sorted.isEmpty())
        return std::nullopt;
    const qsizetype middle = sorted.size() / 2;
    // Four values 1,2,3,4 give (2+3)/2 = 2.5; three values give the middle one.
    return sorted.size() % 2 ? sorted.at(middle) : (sorted.at(middle - 1) + sorted.at(middle)) / 2;
}

#pragma once

#include <QString>

namespace ui {

// Where a new item goes in a list kept in text order, blind to case (VB's
// Sorted combo, list box and list view): after every item that sorts before
// it or with it. textAt(i) gives the text of item i.
template <class TextAt>
int sortedPosition(int count, TextAt textAt, const QString& text, bool descending = false)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int c = QString::compare(textAt(mid), text, Qt::CaseInsensitive);
        if (descending ? c >= 0 : c <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace ui

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

namespace testsupport {

// A Windows metafile written record by record: the placeable header (a
// 1000 x 500 unit frame at 1000 units to the inch, so one inch by half an
// inch), the standard header, a window of the same extent, a solid blue
// rectangle over the whole frame and a solid red one over its middle
// (250,125)-(750,375), both outlined by the default black pen, and the
// end-of-file record.
inline QByteArray smallMetafile()
{
    QByteArray records;
    const auto word = [](QByteArray& out, int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    const auto record = [&](int function, std::initializer_list<int> params) {
        const int words = 3 + int(params.size());
        word(records, words & 0xFFFF);
        word(records, words >> 16);
        word(records, function);
        for (int p : params)
            word(records, p);
    };
    record(0x020B, {0, 0});            // SetWindowOrg (y, x)
    record(0x020C, {500, 1000});       // SetWindowExt (height, width)
    record(0x02FC, {0, 0, 0x00FF, 0}); // CreateBrushIndirect: solid, COLORREF 0x00FF0000 (blue), no hatch
    record(0x012D, {0});               // SelectObject 0
    record(0x041B, {500, 1000, 0, 0}); // Rectangle (bottom, right, top, left)
    record(0x02FC, {0, 0x00FF, 0, 0}); // CreateBrushIndirect: solid, COLORREF 0x000000FF (red)
    record(0x012D, {1});               // SelectObject 1
    record(0x041B, {375, 750, 125, 250});
    record(0x0000, {}); // EOF

    QByteArray placeable;
    word(placeable, 0xCDD7);
    word(placeable, 0x9AC6);
    for (int v : {0, 0, 0, 1000, 500, 1000, 0, 0})
        word(placeable, v);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(quint8(placeable.at(i)) | quint8(placeable.at(i + 1)) << 8);
    word(placeable, checksum);

    QByteArray header;
    const int total = 9 + int(records.size()) / 2;
    for (int v : {1, 9, 0x0300, total & 0xFFFF, total >> 16, 2, 7, 0, 0})
        word(header, v);
    return placeable + header + records;
}

} // namespace testsupport

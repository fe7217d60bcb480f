#pragma once
// Simplified Chinese characters that Traditional writing never uses: the metals, the materials
// and the shop words of the packs and the catalogue, and everyday words around them. A text for
// the Traditional pack that holds one of them was written in Simplified characters.
#include <QString>

inline const QString& SimplifiedOnlyCharacters()
{
    static const QString chars = QStringLiteral(
        u"钢铁铝铜锌镍钛铸锈铬钼钨钴锰锡铅体马奥双黄调热质"
        u"纹径导线数进选择显隐资录时间单设语车夹头压丝齿带级轮"
        u"报总计长无关请联络经销错误严库档开结继续编备转节过筛组应属类这个们为说图");
    return chars;
}

// The Simplified-only characters in `text`, in order of appearance; empty when there are none.
inline QString SimplifiedCharactersIn(const QString& text)
{
    QString found;
    for (const QChar c : text)
        if (SimplifiedOnlyCharacters().contains(c))
            found += c;
    return found;
}

#pragma once

#include "platform/variant/Conversions.h"

// Sets the regional settings for one test and puts the previous ones back.
class RegionalScope {
public:
    RegionalScope(QChar decimal, QChar miles) : previo_(vb::regional())
    {
        vb::regional().decimalSeparator = decimal;
        vb::regional().thousandsSeparator = miles;
    }
    ~RegionalScope() { vb::regional() = previo_; }
    RegionalScope(const RegionalScope&) = delete;
    RegionalScope& operator=(const RegionalScope&) = delete;

private:
    vb::RegionalSettings previo_;
};

#pragma once
// The minute rows mode: one row per minute of the period with a 0/1 column per flag.

#include <array>
#include <cstdint>
#include <string_view>

#include "report/report_data.h"
#include "report/report_output.h"
#include "shared/minute_flags.h"

namespace brv::report {

// The flags one minute row shows, one 0/1 column each, in this order. A new kind of input is one
// more entry here (and, for the day sums, one more bit in kBitsTasteMaus). Eingabe, input the
// session could not tell as key or mouse, comes last so that the earlier columns keep their places.
struct MinuteColumn {
  std::string_view heading;  // text and CSV column heading
  std::string_view key;      // JSON key
  std::uint8_t bit;          // bit of the minute byte
};
inline constexpr std::array<MinuteColumn, 5> kMinuteColumns = {{
    {"PC-an", "pc_an", PcAn},
    {"Taste", "taste", Taste},
    {"Maus", "maus", Maus},
    {"Online", "online", Online},
    {"Eingabe", "eingabe", Eingabe},
}};

void writeMinutes(Sink& out, const PeriodData& data, const OutputForm& form);

}  // namespace brv::report

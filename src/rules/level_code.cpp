#include "rules/level_code.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tl::rules {
namespace {

// The code's characters, each standing for six bits: its index here.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kBitsPerCharacter = 6;
constexpr int kCheckCharacters = 2;

// The cell codes the format knows, with the length of each one's bit string: a prefix code
// fitted to the designed levels, sea first. The bit strings are given out in this order, the
// shorter before the longer, each the one after the last (with zeros added for a longer one).
struct CellSymbol {
  std::string_view code;
  int length;
};
constexpr std::array<CellSymbol, 27> kCellSymbols = {{
    {"0", 1},  {"PS", 3}, {"FS", 4}, {"K", 4},   {"ML", 4},  {"WS", 4},  {"C", 6},
    {"M", 6},  {"WL", 6}, {"FL", 7}, {"G", 7},   {"GL", 7},  {"RL", 7},  {"VS", 7},
    {"W", 7},  {"F", 8},  {"N", 8},  {"R", 8},   {"S", 8},   {"SL", 8},  {"V", 8},
    {"NL", 9}, {"P", 9},  {"VL", 9}, {"PL", 10}, {"KL", 11}, {"Pl", 11},
}};

struct BitString {
  uint32_t bits = 0;
  int length = 0;
};

// Counts upwards through the table and shifts left whenever the length grows. "0" gets 0; the next
// value, 1, shifted by two gives 100 for "PS"; 101 shifted by one gives 1010 for "FS"; the last
// symbol, "Pl", ends on eleven ones. Lengths must not fall along the table, or the shift count
// would be negative.
std::array<BitString, kCellSymbols.size()> MakeCellBits() {
  std::array<BitString, kCellSymbols.size()> out;
  uint32_t next = 0;
  int length = kCellSymbols.front().length;
  for (size_t i = 0; i < kCellSymbols.size(); ++i) {
    next <<= (kCellSymbols[i].length - length);
    length = kCellSymbols[i].length;
    out[i] = {next, length};
    ++next;
  }
  return out;
}

const std::array<BitString, kCellSymbols.size()>& CellBits() {
  static const std::array<BitString, kCellSymbols.size()> bits = MakeCellBits();
  return bits;
}

// A requirement: "0" for none, "10" and four bits for 1 to 16, "110" and six bits for 17 to 80,
// "111" and ten bits for any amount.
struct AmountBand {
  BitString prefix;
  int width;
  int32_t first;
};
// A band's index equals the number of ones its prefix starts with, which `ReadAmount` uses to find
// it. The last band starts at 0, so its ten bits hold the amount itself.
constexpr std::array<AmountBand, 4> kAmountBands = {{
    {{0b0, 1}, 0, 0},
    {{0b10, 2}, 4, 1},
    {{0b110, 3}, 6, 17},
    {{0b111, 3}, 10, 0},
}};

// CRC-12 with the polynomial x^12 + x^11 + x^3 + x^2 + x + 1, no reflection, starting at 0.
uint32_t Check(std::string_view text) {
  uint32_t crc = 0;
  for (unsigned char c : text) {
    for (int bit = 7; bit >= 0; --bit) {
      const uint32_t in = (c >> bit) & 1u;
      const uint32_t top = (crc >> 11) & 1u;
      crc = (crc << 1) & 0xFFFu;
      // 0x80F is the polynomial without its x^12 term, which stands for the bit just shifted out.
      if (top ^ in) crc ^= 0x80Fu;
    }
  }
  return crc;
}

class BitWriter {
 public:
  // Appends the piece from its highest bit down; a piece of length 0 adds nothing.
  void Put(BitString piece) {
    for (int bit = piece.length - 1; bit >= 0; --bit) bits_.push_back((piece.bits >> bit) & 1u);
  }
  std::string Characters() const {
    std::string text;
    for (size_t at = 0; at < bits_.size(); at += kBitsPerCharacter) {
      uint32_t value = 0;
      // Bits past the end count as zeros, so the last character is padded on the right: 8 bits
      // make two characters, the second with four padding zeros.
      for (size_t k = 0; k < kBitsPerCharacter; ++k)
        value = (value << 1) | (at + k < bits_.size() ? bits_[at + k] : 0u);
      text += kAlphabet[value];
    }
    return text;
  }

 private:
  std::vector<uint32_t> bits_;
};

class BitReader {
 public:
  explicit BitReader(std::vector<uint32_t> bits) : bits_(std::move(bits)) {}
  // The next bit, or nothing once the bits have run out.
  std::optional<uint32_t> Bit() {
    if (at_ >= bits_.size()) return std::nullopt;
    return bits_[at_++];
  }
  std::optional<uint32_t> Bits(int count) {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
      const std::optional<uint32_t> bit = Bit();
      if (!bit) return std::nullopt;
      value = (value << 1) | *bit;
    }
    return value;
  }
  // True when what is left is the zero padding of the last character.
  bool OnlyPaddingLeft() const {
    // Six or more bits left would be a whole character too many, since padding fills at most five.
    if (bits_.size() - at_ >= kBitsPerCharacter) return false;
    for (size_t k = at_; k < bits_.size(); ++k)
      if (bits_[k]) return false;
    return true;
  }

 private:
  std::vector<uint32_t> bits_;
  size_t at_ = 0;
};

// The code in the table that plays as `code` does.
size_t SymbolOf(std::string_view code) {
  // An exact match goes first, so a code in the table keeps its state letter.
  for (size_t i = 0; i < kCellSymbols.size(); ++i)
    if (kCellSymbols[i].code == code) return i;
  const IslandType type = TypeOfCode(code);
  // Index 0 is the sea symbol. A stock code missing from the table, such as "GS", places no island
  // and so is written as sea.
  if (type == IslandType::None || IsStockCode(code)) return 0;
  // Any other second character is dropped: "FX" is written as "F".
  const std::string placed(1, TypeLetter(type));
  for (size_t i = 0; i < kCellSymbols.size(); ++i)
    if (kCellSymbols[i].code == placed) return i;
  return 0;
}

void PutAmount(BitWriter& out, int32_t amount) {
  // Amounts past what ten bits hold cannot be written; a reader refuses anything above 999 anyway.
  amount = std::clamp(amount, 0, 1023);
  for (const AmountBand& band : kAmountBands) {
    const int32_t span = band.width ? (1 << band.width) : 1;
    // The first band that fits wins, which gives the shortest form. 20 misses the band for 1 to 16
    // and lands in the next one as 110 followed by 20 - 17 = 3 in six bits, 110000011; 100 goes to
    // the last band.
    if (amount >= band.first && amount < band.first + span) {
      out.Put(band.prefix);
      out.Put({static_cast<uint32_t>(amount - band.first), band.width});
      return;
    }
  }
}

std::optional<int32_t> ReadAmount(BitReader& in) {
  int ones = 0;
  // A zero ends the prefix, but after three ones no zero follows, so the loop must stop there
  // without reading a bit of the value.
  while (ones < 3) {
    const std::optional<uint32_t> bit = in.Bit();
    if (!bit) return std::nullopt;
    if (!*bit) break;
    ++ones;
  }
  const AmountBand& band = kAmountBands[static_cast<size_t>(ones)];
  const std::optional<uint32_t> value = in.Bits(band.width);
  if (!value) return std::nullopt;
  return band.first + static_cast<int32_t>(*value);
}

std::optional<std::string> ReadCell(BitReader& in) {
  uint32_t value = 0;
  int length = 0;
  const auto& bits = CellBits();
  // The longest symbol stands last in the table, so its length bounds the search.
  while (length < kCellSymbols.back().length) {
    const std::optional<uint32_t> bit = in.Bit();
    if (!bit) return std::nullopt;
    value = (value << 1) | *bit;
    ++length;
    // Tries the bits read so far after each new one. As no symbol begins another, the first match
    // is the right one: 1 and 10 match nothing, then 100 gives "PS".
    for (size_t i = 0; i < bits.size(); ++i)
      if (bits[i].length == length && bits[i].bits == value)
        return std::string(kCellSymbols[i].code);
  }
  // The prefix code is complete, so every bit string ends in a symbol before this.
  return std::nullopt;
}

LevelCodeReading Problem(LevelCodeProblem problem, std::string reason) {
  return {std::nullopt, problem, std::move(reason), std::nullopt};
}

// Reads a code written without groups.
LevelCodeReading ReadBareCode(std::string_view code);

}  // namespace

std::string LevelCode(const Level& level) {
  BitWriter out;
  for (int32_t amount : level.requirements) PutAmount(out, amount);
  // The reader has no separators to go by, so it must take amounts and cells in exactly this
  // order.
  for (const std::string& cell : level.cells) out.Put(CellBits()[SymbolOf(cell)]);
  return WithCheck(kLevelCodeVersion + out.Characters());
}

std::string WithCheck(std::string_view body) {
  // The check covers the version character too. Its twelve bits fill two characters, the high six
  // bits first.
  const uint32_t check = Check(body);
  std::string code(body);
  code += kAlphabet[(check >> kBitsPerCharacter) & 63u];
  code += kAlphabet[check & 63u];
  return code;
}

std::string Unplayable::Sentence() const {
  return (problem == LevelCodeProblem::CityCount ? "its board has " : "it ") + fault;
}

std::optional<Unplayable> UnplayableFault(const BoardState& board) {
  int cities = 0;
  for (const SolverCell& cell : board.cells)
    if (cell.type == IslandType::City) ++cities;
  if (cities != 1)
    return Unplayable{LevelCodeProblem::CityCount,
                      cities ? std::to_string(cities) + " cities, not one" : "no city"};
  bool anyRequirement = false;
  for (size_t k = 0; k < kTotalCount; ++k) {
    const int32_t amount = board.requirements[k];
    const std::string name(IslandTypeName(kTotalTypes[k]));
    if (amount > kMaxRequirement || amount < 0)
      return Unplayable{LevelCodeProblem::RequirementTooHigh,
                        "asks for " + std::to_string(amount) + " " + name +
                            ", more than the 999 a level may ask for"};
    if (amount == 0) continue;
    anyRequirement = true;
    const std::optional<size_t> palette = PaletteOf(kTotalTypes[k]);
    bool giver = palette && board.stock[*palette] > 0;
    for (const SolverCell& cell : board.cells) giver = giver || cell.type == kTotalTypes[k];
    if (!giver)
      return Unplayable{LevelCodeProblem::Unplayable,
                        "asks for " + name + " but has no " + name + " island to give it"};
  }
  if (!anyRequirement)
    return Unplayable{LevelCodeProblem::Unplayable,
                      "asks for nothing, so there is nothing to play"};
  return std::nullopt;
}

std::optional<std::pair<LevelCodeProblem, std::string>> UnplayableReason(const Level& level) {
  const std::optional<Unplayable> fault = UnplayableFault(SolverLevelOf(level));
  if (!fault) return std::nullopt;
  return std::pair{fault->problem, fault->Sentence()};
}

std::string GroupedCode(std::string_view code) {
  std::string grouped;
  for (size_t at = 0; at < code.size(); at += kCodeGroupLength) {
    if (at) grouped += ' ';
    grouped += code.substr(at, kCodeGroupLength);
  }
  return grouped;
}

std::optional<std::string> UngroupedCode(std::string_view text) {
  const auto inAlphabet = [](char c) { return kAlphabet.find(c) != std::string_view::npos; };
  std::string bare;
  if (text.find(' ') != std::string_view::npos) {
    // Groups between runs of spaces: each full but the last, none empty.
    if (text.front() == ' ' || text.back() == ' ') return std::nullopt;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = std::min(text.find(' ', at), text.size());
      const std::string_view group = text.substr(at, end - at);
      const bool last = end == text.size();
      if (group.size() > kCodeGroupLength || (!last && group.size() != kCodeGroupLength) ||
          !std::all_of(group.begin(), group.end(), inAlphabet))
        return std::nullopt;
      bare += group;
      at = text.find_first_not_of(' ', end);
      if (at == std::string_view::npos) at = text.size();
    }
    return bare;
  }
  // A hyphen after every full group, and none at the end.
  constexpr size_t kStride = kCodeGroupLength + 1;
  if (text.size() <= kCodeGroupLength || text.size() % kStride == 0) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i % kStride == kCodeGroupLength) {
      if (text[i] != '-') return std::nullopt;
    } else {
      if (!inAlphabet(text[i])) return std::nullopt;
      bare += text[i];
    }
  }
  return bare;
}

LevelCodeReading ReadLevelCode(std::string_view code) {
  // A grouped code reads as its bare one; a hyphen is a code character too, so hyphens are read
  // as separators only when the text does not read as it stands.
  if (const std::optional<std::string> bare = UngroupedCode(code)) {
    if (code.find(' ') != std::string_view::npos) return ReadBareCode(*bare);
    LevelCodeReading asWritten = ReadBareCode(code);
    if (asWritten.level) return asWritten;
    LevelCodeReading grouped = ReadBareCode(*bare);
    return grouped.level ? grouped : asWritten;
  }
  return ReadBareCode(code);
}

namespace {

LevelCodeReading ReadBareCode(std::string_view code) {
  if (code.empty()) return Problem(LevelCodeProblem::Empty, "it is empty");
  if (code.size() > kMaxLevelCodeLength)
    return Problem(LevelCodeProblem::TooLong, "it is " + std::to_string(code.size()) +
                                                  " characters long, more than any level needs");
  for (size_t i = 0; i < code.size(); ++i) {
    if (kAlphabet.find(code[i]) == std::string_view::npos)
      return Problem(
          LevelCodeProblem::BadCharacter,
          "character " + std::to_string(i + 1) + " is not one of A-Z, a-z, 0-9, '-' and '_'");
  }
  if (code.front() != kLevelCodeVersion)
    return Problem(LevelCodeProblem::UnknownVersion,
                   "it starts with '" + std::string(1, code.front()) +
                       "', a version this game does not know (codes start with '1')");
  if (code.size() < 1 + kCheckCharacters + 1)
    return Problem(LevelCodeProblem::Truncated, "it is too short to hold a level");
  const std::string_view body = code.substr(0, code.size() - kCheckCharacters);
  const uint32_t check = Check(body);
  const size_t high = kAlphabet.find(code[code.size() - 2]);
  const size_t low = kAlphabet.find(code[code.size() - 1]);
  if (((high << kBitsPerCharacter) | low) != check)
    return Problem(LevelCodeProblem::FailedCheck,
                   "its check does not match, so a character is mistyped or missing");

  std::vector<uint32_t> bits;
  for (char c : body.substr(1)) {
    const size_t value = kAlphabet.find(c);
    for (int bit = kBitsPerCharacter - 1; bit >= 0; --bit) bits.push_back((value >> bit) & 1u);
  }
  BitReader in(std::move(bits));
  Level level;
  for (int32_t& amount : level.requirements) {
    const std::optional<int32_t> read = ReadAmount(in);
    if (!read) return Problem(LevelCodeProblem::Truncated, "it ends before its level does");
    amount = *read;
  }
  for (std::string& cell : level.cells) {
    std::optional<std::string> read = ReadCell(in);
    if (!read) return Problem(LevelCodeProblem::Truncated, "it ends before its level does");
    cell = std::move(*read);
  }
  if (!in.OnlyPaddingLeft())
    return Problem(LevelCodeProblem::PastItsEnd, "it goes on past the end of its level");
  level.origin.kind = LevelOrigin::Kind::Code;
  level.origin.code = std::string(code);
  level.title = "Shared level";
  if (const auto reason = UnplayableReason(level)) {
    LevelCodeReading reading = Problem(reason->first, reason->second);
    reading.unplayable = std::move(level);
    return reading;
  }
  return {std::move(level), LevelCodeProblem::None, ""};
}

}  // namespace

}  // namespace tl::rules

/*
 * Stores each field already wrapped in double quotes, so that making the row's text only joins the
 * fields with commas.
 */
#include "di/di_row.h"

namespace sorubex {
namespace {

std::u16string Quoted(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 2);
  out += u'"';
  out += text;
  out += u'"';
  return out;
}

}  // namespace

void DiRow::Start(std::u16string_view name_key, std::u16string_view name_line) {
  // Also drops the unquoted empty field of an unstarted row, which would otherwise shift the keys
  // by one.
  fields_.clear();
  fields_.push_back(Quoted(name_key));
  fields_.push_back(Quoted(u""));
  fields_.push_back(Quoted(name_line));
}

void DiRow::Append(std::u16string_view line) { fields_.push_back(Quoted(line)); }

void DiRow::SetField(std::size_t index, std::u16string_view key) {
  // Called after Append, so the row has at least two fields.
  if (index < fields_.size()) fields_[index] = Quoted(key);
}

std::u16string DiRow::Text() const {
  // Room for the commas: fields of 5, 2 and 9 characters reserve 19 and fill 18.
  std::size_t size = fields_.size();
  for (const std::u16string& f : fields_) size += f.size();
  std::u16string out;
  out.reserve(size);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) out += u',';
    out += fields_[i];
  }
  return out;
}

}  // namespace sorubex

/*
 * Joins a one-character quote text before and after the given text, an empty one included.
 */
#include "drill/private/quoted.h"

#include "drill/private/drill_texts.h"

namespace numtrn::drill {

console::Text quoted(std::string_view text) {
  const console::Text quote = console::charText(texts::kQuoteCode);
  return console::joinText(console::joinText(quote, text), quote);
}

}  // namespace numtrn::drill

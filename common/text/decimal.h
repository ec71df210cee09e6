#pragma once

#include <boost/lexical_cast.hpp>
#include <concepts>
#include <string>

namespace common {

/// The digits of a number, for a name, a label or a message. The build keeps the host's locale out of it.
std::string decimal(std::integral auto number)
{
    // The promotion makes a number of a character.
    return boost::lexical_cast<std::string>(+number);
}

}  // namespace common

#pragma once
// The error every loader of authored data throws: it names the file and the place inside it.
#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
public:
    /// `place` is a JSON path ("/objects/3/speed"), a line ("line 12") or an object or tile id.
    LoadError(std::string file, std::string place, const std::string& message)
        : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + message),
          file_(std::move(file)), place_(std::move(place)) {}
    const std::string& File() const { return file_; }
    const std::string& Place() const { return place_; }

private:
    std::string file_, place_;
};

} // namespace engine

#include "annotation/AnnotationDefaults.h"

namespace {

std::function<AnnotationDefaults()>& source()
{
    static std::function<AnnotationDefaults()> s;
    return s;
}

}  // namespace

void SetAnnotationDefaultsSource(std::function<AnnotationDefaults()> s)
{
    source() = std::move(s);
}

AnnotationDefaults CurrentAnnotationDefaults()
{
    return source() ? source()() : AnnotationDefaults{};
}

#include "Advisor.h"

#include "AdvisorEngine.h"
#include "CarryFile.h"
#include "TableFile.h"

namespace pentova::strategy {

Advisor::Advisor() : Advisor(Options{}) {}

Advisor::Advisor(Options options) : engine_(std::make_unique<AdvisorEngine>(std::move(options))) {}

Advisor::~Advisor() = default;

void Advisor::start(std::function<void(double)> progress) { engine_->start(std::move(progress)); }

bool Advisor::ready() const { return engine_->ready(); }

double Advisor::progress() const { return engine_->progress(); }

void Advisor::wait() { engine_->wait(); }

std::vector<std::string> Advisor::notes() const { return engine_->notes(); }

std::string Advisor::refused() const { return engine_->refused(); }

Advice Advisor::advise(const BoardState& state) { return engine_->advise(state); }

Rules Advisor::rules() const { return engine_->rules(); }

std::string Advisor::defaultCachePath(Rules rules) {
    return rules == Rules::Carry ? CarryFile::defaultPath() : TableFile::defaultPath();
}

}  // namespace pentova::strategy

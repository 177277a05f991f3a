/*
 * Takes a module from its start to completion or error. `LoadModule` starts the work, and
 * `EndWith` awaits it and posts how it ended.
 */
#include "framework/loader/module.hpp"

#include <fmt/format.h>

#include "base/log.hpp"
#include "framework/loader/module_loader.hpp"

namespace vialto::nimbra {

void Module::LoadModule() {
    ModuleLoader::Log("开始执行任务" + Name());
    _progress = 0;
    // Set before the work starts, which may end within `OnLoading`; afterwards this would
    // overwrite its final state.
    _state = LoadState::Loading;
    try {
        OnLoading();
    } catch (...) {
        PostError(std::current_exception());
    }
}

void Module::IgnoreError() {
    if (IsError()) Complete();
}

void Module::PostCompleted() {
    Complete();
    ModuleLoader::Log(fmt::format("任务{}执行完毕", Name()));
}

void Module::PostError(const std::exception_ptr& error) {
    // Keeps a module that is already in error from logging a second one.
    if (IsError()) return;
    ModuleLoader::LogError(fmt::format("加载Module[{}]出错:{}", Name(), MessageOf(error)));
    _state = LoadState::Error;
}

Task<> Module::EndWith(Task<> work) {
    try {
        co_await work;
        PostCompleted();
    } catch (...) {
        PostError(std::current_exception());
    }
}

void Module::Complete() {
    // Fills the progress even if the work never reported any, or failed and was ignored.
    _progress = Total();
    _state = LoadState::Completed;
}

}  // namespace vialto::nimbra

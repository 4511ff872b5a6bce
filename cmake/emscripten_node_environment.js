// Runs before a program built for node starts: its environment is the
// caller's, as a native program's is. Emscripten's own defaults (LANG,
// USER, HOME, PATH, ...) would otherwise stand in for it.
Module['preRun'] = (Module['preRun'] || []).concat(function() {
  for (var name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) ENV[name] = undefined;
  Object.assign(ENV, process.env);
});

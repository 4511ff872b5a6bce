// The page's side of the program: it shows the controls the C++ side described when the page
// was built, writes the texts it is given and passes the user's edits on. Every rule (which
// characters pass, what a change does, every text) is the C++ side's, running in WebAssembly.
'use strict';

const effectmatenPage = (() => {
  let program = null;        // the WebAssembly module, once it runs

  // The WebAssembly, zlib-compressed in the page as base64.
  function packedWasm() {
    const base64 = document.getElementById('effectmaten-wasm').textContent;
    // Both skip the line breaks.
    if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Inflated by the browser where it can, compiled as it streams in; else by the page's own
  // inflater (inflate.js).
  async function compileWasm() {
    const packed = packedWasm();
    if (typeof DecompressionStream !== 'function') {
      return WebAssembly.compile(effectmatenInflate(packed));
    }
    // Written straight into the inflater: a Blob's stream would read the bytes back through the
    // browser's process, which held up the start by some 20 ms.
    const inflater = new DecompressionStream('deflate');
    const writer = inflater.writable.getWriter();
    // Damaged data fails the reading side too, where the compiling reports it.
    writer.write(packed).catch(() => {});
    writer.close().catch(() => {});
    const inflated = inflater.readable;
    if (typeof WebAssembly.compileStreaming === 'function') {
      return WebAssembly.compileStreaming(
        new Response(inflated, { headers: { 'Content-Type': 'application/wasm' } }));
    }
    return WebAssembly.compile(await new Response(inflated).arrayBuffer());
  }

  // The WebAssembly compiles off the main thread from here on, while the browser reads the
  // scripts that follow and the page reads its decimal separator. (A failure, even one thrown at
  // once, shows when the page starts.)
  const compiledWasm = compileWasm();

  const countFieldControlIndex = new Map();  // a count field's index in the description
  const tabStops = [];

  // Writes that wait behind an open message, as the desktop's nested loop makes the rest of a
  // handler wait: the handler has run on in WebAssembly, but the page shows its later writes only
  // when the message has been closed, in the order they were made.
  const waiting = [];
  let messageOpen = false;
  // Field texts written while writes wait, so the C++ side reads what it wrote.
  const unshownFieldTexts = new Map();

  function present(write) {
    if (messageOpen || waiting.length > 0) waiting.push(write);
    else write();
  }

  function showWaiting() {
    while (!messageOpen && waiting.length > 0) waiting.shift()();
  }

  // Runs a call into the program inside the page's guard: a failure that gets out of it (a page
  // function that threw on the way) goes to the program's default error display.
  function guarded(call) {
    if (program === null) return;
    const stack = program.stackSave();
    try {
      call(program);
    } catch (error) {
      program.stackRestore(stack);
      showFailure(error);
    }
  }

  function showFailure(error) {
    const message = error instanceof Error ? error.message : 'Unknown exception';
    try {
      program.ccall('effectmaten_show_failure', null, ['string'], [message]);
    } catch (secondError) {
      showLastResort(message);
    }
  }

  // When the program itself cannot run: the message in the page, where the window would be.
  function showLastResort(message) {
    const box = document.getElementById('LastResort');
    box.hidden = false;
    box.textContent = message;
  }

  // An event of the page that reaches the program once any open message has been closed.
  function whenIdle(call) {
    present(() => guarded(call));
  }

  // --- The controls --------------------------------------------------------------------------

  // The controls the page was built with (controls_html.js), laid out while the page was read,
  // their content's size in its style: shown with the heading once the program has taken them as
  // its window's.
  function finishLayout(heading) {
    document.getElementById('Heading').textContent = heading;
    document.getElementById('Controls').style.setProperty('visibility', 'visible');
  }

  function addTabStop(name) {
    tabStops.push(name);
  }

  function addCountField(name, controlIndex, maxLength) {
    countFieldControlIndex.set(name, controlIndex);
    const field = document.getElementById(name);
    field.maxLength = maxLength;
    field.addEventListener('beforeinput', onBeforeInput);
    field.addEventListener('input', onInput);
    field.addEventListener('compositionstart', onCompositionStart);
    field.addEventListener('compositionend', onCompositionEnd);
    field.addEventListener('keydown', onFieldKeyDown);
  }

  // --- What the C++ side reads and writes ----------------------------------------------------

  function fieldText(name) {
    return unshownFieldTexts.has(name) ? unshownFieldTexts.get(name)
                                       : document.getElementById(name).value;
  }

  function setFieldText(name, text) {
    unshownFieldTexts.set(name, text);
    present(() => {
      document.getElementById(name).value = text;
      if (unshownFieldTexts.get(name) === text) unshownFieldTexts.delete(name);
    });
  }

  // Only a text that differs from the one last written is written again: an unchanged one
  // would still cost the browser a new layout of its box on the next frame.
  const writtenTexts = new Map();

  function setText(name, text) {
    present(() => {
      if (writtenTexts.get(name) === text) return;
      const element = document.getElementById(name);
      if (element instanceof HTMLInputElement) element.value = text;
      else element.textContent = text;
      writtenTexts.set(name, text);
    });
  }

  function setTitle(title) {
    present(() => { document.title = title; });
  }

  // While the program starts, the focus waits for the end of its start call: focusing lays the
  // page out, and done at once it would be laid out again for the texts written after it.
  let starting = false;
  let focusAfterStart = null;

  function focusField(name) {
    present(() => {
      if (starting) focusAfterStart = name;
      else focusAndSelect(name);
    });
  }

  function focusAndSelect(name) {
    const field = document.getElementById(name);
    field.focus();
    field.select();
  }

  function focusWaitingField() {
    const name = focusAfterStart;
    focusAfterStart = null;
    if (name !== null) focusAndSelect(name);
  }

  // The link follows the table once typing pauses: replacing the history entry's address takes
  // several milliseconds, and done for each key it ran right after that key's frame, where the
  // next key's work waits for it. One update for a run of changes, the last table's. Leaving the
  // page's window (for the address bar, another tab) shows the table at once.
  const kLinkPause = 250;  // ms without a change
  let fragmentToShow = null;
  let hashWhenAsked = '';  // the address's fragment when the table changed
  let linkTimer = 0;

  function setFragment(fragment) {
    present(() => {
      fragmentToShow = fragment;
      hashWhenAsked = location.hash;
      clearTimeout(linkTimer);
      linkTimer = setTimeout(showFragment, kLinkPause);
    });
  }

  function showFragment() {
    clearTimeout(linkTimer);
    const fragment = fragmentToShow;
    fragmentToShow = null;
    // A link opened since came after the table: it stays (and is opened in its turn).
    if (fragment === null || location.hash !== hashWhenAsked || location.hash === fragment) return;
    history.replaceState(history.state, '', fragment);
  }

  // --- The message dialog --------------------------------------------------------------------

  let message = null;  // the message being built

  function beginMessage(kind, title, icon) {
    message = { kind: kind, title: title, icon: icon, text: [], buttons: [] };
  }

  function addMessageText(text, marked) {
    message.text.push({ text: text, marked: marked });
  }

  function addButton(name, closes, isDefault, isCancel, accelerator) {
    message.buttons.push({ name: name, closes: closes, isDefault: isDefault,
                           isCancel: isCancel, accelerator: accelerator, text: [] });
  }

  function addButtonText(text, marked) {
    message.buttons[message.buttons.length - 1].text.push({ text: text, marked: marked });
  }

  function appendRuns(parent, runs) {
    for (const run of runs) {
      if (!run.marked) {
        parent.append(run.text);
      } else {
        const mark = document.createElement('u');
        mark.textContent = run.text;
        parent.append(mark);
      }
    }
  }

  function showMessage() {
    const built = message;
    message = null;
    present(() => openMessage(built));
  }

  // Built, shown modally, removed when closed: one dialog for each message, as on the desktop.
  function openMessage(built) {
    focusWaitingField();  // the message gives the focus back to where it was put
    const dialog = document.createElement('dialog');
    dialog.id = built.kind;
    dialog.className = 'message';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', built.kind + '-titel');
    dialog.setAttribute('aria-describedby', built.kind + '-tekst');
    const title = document.createElement('h2');
    title.id = built.kind + '-titel';
    title.textContent = built.title !== '' ? built.title : document.title;
    const body = document.createElement('div');
    body.className = 'message-body';
    if (built.icon !== '') {
      const icon = document.createElement('span');
      icon.className = 'icon icon-' + built.icon;
      icon.setAttribute('aria-hidden', 'true');
      body.append(icon);
    }
    const text = document.createElement('p');
    text.id = built.kind + '-tekst';
    appendRuns(text, built.text);
    body.append(text);
    const row = document.createElement('div');
    row.className = 'buttons';
    const buttons = built.buttons.map((b) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.name = b.name;
      appendRuns(button, b.text);
      button.addEventListener('click', () => press(b));
      row.append(button);
      return button;
    });
    dialog.append(title, body, row);

    const previousFocus = document.activeElement;
    // A click on the page behind, which is inert, leaves the focus in the message, as a click
    // on a disabled window does.
    const keepFocus = (event) => {
      // (The inert page hits as the dialog itself, the backdrop being its own.)
      if (event.target === dialog || !dialog.contains(event.target)) event.preventDefault();
    };
    document.addEventListener('mousedown', keepFocus, true);
    let closed = false;
    function close() {
      if (closed) return;
      closed = true;
      document.removeEventListener('mousedown', keepFocus, true);
      if (dialog.open) dialog.close();
      dialog.remove();
      messageOpen = false;
      if (previousFocus instanceof HTMLElement) previousFocus.focus({ preventScroll: true });
      showWaiting();
    }
    // A button closes the message when the C++ side says so; Help does not.
    function press(b) {
      if (b.closes) close();
    }
    // Esc presses the cancel button; without one it does nothing.
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      const cancel = built.buttons.find((b) => b.isCancel);
      if (cancel) press(cancel);
    });
    // Closed by the browser all the same (as by a window's close box).
    dialog.addEventListener('close', close);
    // A caption's accelerator, alone or with Alt, presses the first button that has it.
    dialog.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.metaKey || event.key.length !== 1) return;
      const key = event.key.toUpperCase().codePointAt(0);
      const b = built.buttons.find((candidate) => candidate.accelerator === key);
      if (b) {
        event.preventDefault();
        press(b);
      }
    });

    document.body.append(dialog);
    messageOpen = true;
    dialog.showModal();
    // The focus starts on the first button; Enter presses the focused one.
    if (buttons.length > 0) buttons[0].focus();
  }

  // --- Count entry ---------------------------------------------------------------------------

  function passes(character) {
    let verdict = false;
    guarded((p) => { verdict = p._effectmaten_typed_character_passes(character.codePointAt(0)) !== 0; });
    return verdict;
  }

  function changed(field) {
    const index = countFieldControlIndex.get(field.id);
    guarded((p) => {
      giveDecimalSeparator(p);
      p._effectmaten_count_changed(index);
    });
  }

  // Types one character as a key press would: into the selection, within the field's limit.
  function typeCharacter(field, character) {
    const start = field.selectionStart;
    const end = field.selectionEnd;
    if (field.value.length - (end - start) + character.length > field.maxLength) return;
    field.setRangeText(character, start, end, 'end');
    changed(field);
  }

  // Typed text, from the keyboard or committed by an input method, passes character by character
  // through the key rule; pasted and dropped text, deletions and undo reach the field unfiltered
  // and the change handler judges the result.
  function onBeforeInput(event) {
    const field = event.target;
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText': {
        const data = event.data !== null ? event.data
                   : event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
        const characters = Array.from(data);
        const passing = characters.filter(passes);
        if (passing.length === characters.length) return;
        event.preventDefault();
        for (const character of passing) typeCharacter(field, character);
        return;
      }
      case 'deleteContentBackward':
        if (!passes('\b')) event.preventDefault();
        return;
      case 'insertLineBreak':
      case 'insertParagraph':
        event.preventDefault();
        return;
      default:
        return;
    }
  }

  function onInput(event) {
    if (event.isComposing) return;
    changed(event.target);
  }

  // An input method's text shows while it is composed, but only what it commits counts: the
  // field gets its text back and the committed characters are typed through the key rule.
  let beforeComposition = null;
  function onCompositionStart(event) {
    const field = event.target;
    beforeComposition = { value: field.value, start: field.selectionStart, end: field.selectionEnd };
  }

  function onCompositionEnd(event) {
    const field = event.target;
    const before = beforeComposition;
    beforeComposition = null;
    if (before === null) return;
    const textChanged = field.value !== before.value;
    field.value = before.value;
    field.setSelectionRange(before.start, before.end);
    let typed = false;
    for (const character of Array.from(event.data || '')) {
      if (!passes(character)) continue;
      typeCharacter(field, character);
      typed = true;
    }
    // The composition's own edits were not reported; if nothing was typed the text is as before.
    if (!typed && textChanged) changed(field);
  }

  // Tab and Shift+Tab follow the tab chain; before the first and after the last field the
  // browser takes the focus on, out of the fields.
  function onFieldKeyDown(event) {
    // Ctrl+H types Backspace's code: it erases as Backspace does, through the same judgement
    // (the beforeinput of a backward deletion), and does not reach the browser's own shortcut.
    if ((event.key === 'h' || event.key === 'H') && event.ctrlKey && !event.altKey &&
        !event.metaKey) {
      event.preventDefault();
      document.execCommand('delete');
      return;
    }
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return;
    const at = tabStops.indexOf(event.target.id);
    const next = at + (event.shiftKey ? -1 : 1);
    if (at < 0 || next < 0 || next >= tabStops.length) return;
    event.preventDefault();
    focusAndSelect(tabStops[next]);
  }

  // --- The page's languages ------------------------------------------------------------------

  function readDecimalSeparator() {
    const decimal = new Intl.NumberFormat(navigator.languages)
      .formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '.';
  }

  // The browser's first number format is slow (it loads the locale data), and the start state
  // writes no decimals ("?" and "0"): without a link the symbol is read while the page is idle
  // after the start, and the program gets it before its first change computes.
  let decimalSeparator = null;  // as last read
  let separatorGiven = false;

  function currentDecimalSeparator() {
    if (decimalSeparator === null) decimalSeparator = readDecimalSeparator();
    return decimalSeparator;
  }

  function giveDecimalSeparator(p) {
    if (separatorGiven) return;
    separatorGiven = true;
    p.ccall('effectmaten_decimal_separator_changed', null, ['string'],
            [currentDecimalSeparator()]);
  }

  // --- Start ---------------------------------------------------------------------------------

  let markStarted;
  const started = new Promise((resolve) => { markStarted = resolve; });

  // A link may hold a table: then the decimal separator is read while the WebAssembly compiles.
  function start() {
    let failed = false;  // one failure shown, not the same one twice
    const fail = (error) => {
      if (failed) return;
      failed = true;
      showLastResort(error instanceof Error ? error.message : String(error));
    };
    const created = createEffectmatenModule({
      instantiateWasm(imports, receive) {
        compiledWasm.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance), fail);
        return {};
      },
    });
    separatorGiven = location.hash !== '';
    const separator = separatorGiven ? currentDecimalSeparator() : '';
    created.then((module) => {
      program = module;
      starting = true;
      guarded((p) => p.ccall('effectmaten_start', null, ['string', 'string'],
                             [separator, location.hash]));
      starting = false;
      focusWaitingField();
      addEventListener('languagechange', () => whenIdle((p) => {
        decimalSeparator = readDecimalSeparator();
        separatorGiven = true;
        p.ccall('effectmaten_decimal_separator_changed', null, ['string'], [decimalSeparator]);
      }));
      addEventListener('hashchange', () => whenIdle((p) => {
        giveDecimalSeparator(p);
        p.ccall('effectmaten_fragment_changed', null, ['string'], [location.hash]);
      }));
      addEventListener('pagehide', showFragment);
      addEventListener('blur', showFragment);
      document.addEventListener('visibilitychange', () => { if (document.hidden) showFragment(); });
      // The first results are drawn in the frame after this one; what waits for the program
      // (the files section below the window) follows, so that frame is the window's alone.
      requestAnimationFrame(() => setTimeout(() => {
        performance.mark('effectmaten-drawn');
        markStarted();
        requestIdleCallback(currentDecimalSeparator);
      }));
    }, fail);
  }

  // --- For the files section ----------------------------------------------------------------

  // A call into the running program, inside the page's guard; none before it runs.
  function withProgram(call) {
    guarded(call);
  }

  function compiledModule() {
    return compiledWasm;
  }

  // Settles when the program has started and its first results are drawn (and never when it
  // cannot start).
  function whenStarted() {
    return started;
  }

  return {
    finishLayout, addTabStop, addCountField, fieldText, setFieldText, setText,
    setTitle, focusField, setFragment, beginMessage, addMessageText, addButton, addButtonText,
    showMessage, start, withProgram, compiledModule, whenStarted,
    decimalSeparator: currentDecimalSeparator,
  };
})();

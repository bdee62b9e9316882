// The page's control panel, a thin front end on the flock's calls: every setting goes through
// the page's options as the command line reads them, the camera moves through the camera's own
// controls (mouse, touch and the window's keys), the statistics --stats writes are charted live,
// configurations are saved and loaded in the program's own format, and a link gives this very
// flock. Plain DOM; the panel folds away so the view keeps the whole window.
'use strict';

(function () {
  // The calls the panel adds to window.volarium.
  function addCalls(v) {
    var c = Module.cwrap;
    var state = c('volarium_state', 'string', []);
    var panel = c('volarium_panel', 'string', []);
    var takeStatistics = c('volarium_take_statistics', 'string', []);
    var loadPart = c('volarium_load_part', null, ['string']);
    var load = c('volarium_load', 'string', ['string']);
    v.panel = function () { return JSON.parse(panel()); };
    // The page as it stands: frame, seconds, running, flyers, predators, values (every setting
    // by option name), gusts, commandLine, query, loaded, camera; null with no flock.
    v.state = function () { return JSON.parse(state()); };
    // The window's command by name ('orbit', 'cohesion', 'add-predator'): true when the page has it.
    v.command = (function (f) { return function (name) { return f(name) !== 0; }; })(
      c('volarium_command', 'number', ['string']));
    // The command of the window's key, named as its menus name it ('Ctrl+C', 'Num+8').
    v.key = (function (f) { return function (key) { return f(key) !== 0; }; })(
      c('volarium_key', 'number', ['string']));
    // The camera's rotation, elevation and distance sliders moved as the window's mouse moves them.
    v.turnCamera = c('volarium_turn_camera', null, ['number', 'number', 'number']);
    v.restart = c('volarium_restart', null, []);
    // The flock as --save writes it.
    v.configuration = c('volarium_configuration', 'string', []);
    // A configuration's text loaded as --load loads a file named `name`: '' or the message.
    v.load = function (text, name) {
      var part = 16384;
      for (var at = 0; at < text.length; at += part) {
        loadPart(text.slice(at, at + part));
      }
      return load(name);
    };
    // The statistics' rows since the last call: {setUps, rows: [{time_s, flyers, ...}]}.
    v.takeStatistics = function () { return JSON.parse(takeStatistics()); };
  }

  function element(tag, attributes, children) {
    var e = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (k) {
      if (k === 'text') {
        e.textContent = attributes[k];
      } else if (k.slice(0, 2) === 'on') {
        e.addEventListener(k.slice(2), attributes[k]);
      } else {
        e.setAttribute(k, attributes[k]);
      }
    });
    (children || []).forEach(function (child) { if (child) { e.appendChild(child); } });
    return e;
  }

  // A button that gives the keys back to the view once pressed, as the window's panel gives
  // them to its main frame: Space then starts and stops rather than pressing it again.
  function button(label, action, title) {
    return element('button', {type: 'button', text: label, title: title || '',
      onclick: function (e) {
        action(e);
        if (e.detail > 0) { Module.canvas.focus(); }
      }});
  }

  // A slider's step: a round number near a five-hundredth of its range.
  function stepOf(control) {
    if (control.kind === 'whole') { return 1; }
    var rough = (control.max - control.min) / 500;
    var power = Math.pow(10, Math.floor(Math.log10(rough)));
    return rough / power >= 5 ? 5 * power : rough / power >= 2 ? 2 * power : power;
  }

  function Panel(v) {
    var self = this;
    this.v = v;
    this.inputs = {};  // by option name: {set(value)}
    this.state = v.state();
    this.root = element('div', {id: 'panel', 'aria-label': 'Controls'});
    this.toggle = element('button', {id: 'panel-toggle', type: 'button', text: '\u2630',
      title: 'Controls (Tab)', 'aria-expanded': 'false',
      onclick: function () { self.show(self.root.hidden); }});
    this.status = element('div', {id: 'panel-status', role: 'status'});
    this.root.appendChild(this.status);
    this.root.appendChild(this.runRow());
    this.sections = {};
    v.panel().groups.forEach(function (group) {
      self.root.appendChild(self.section(group.title, group.controls.map(function (c) {
        return self.control(c);
      })));
    });
    this.sections['The run'].querySelector('.rows').appendChild(
      element('div', {class: 'buttons'}, [button('New seed', function () {
        self.set('seed', String(Math.floor(Math.random() * 4294967296)));
      }, 'The flock set up again with a random seed')]));
    this.sections['Landscape'].querySelector('.rows').prepend(element('p', {class: 'note',
      text: 'A change sets the flock up again, with the same seed, as the command line would.'}));
    this.sections['Predators'].querySelector('.rows').prepend(element('div', {class: 'buttons'}, [
      button('Add predator', function () { self.command('add-predator'); }, 'Ctrl+P'),
      button('Remove predator', function () { self.command('remove-predator'); }, 'Ctrl+Shift+P'),
      button('Follow predator', function () { self.command('follow-predator'); }, 'Ctrl+F')]));
    this.sections['Look'].querySelector('.rows').appendChild(element('div', {class: 'buttons'}, [
      button('Mouse-over numbers', function () { self.command('mouse-over-numbering'); },
        'Shift+F2: the predators numbered, with no flyer under a pointer')]));
    [this.gustSection(), this.cameraSection(), this.filesSection(), this.linkSection(),
      this.keysSection()].forEach(function (s) { self.root.appendChild(s); });
    document.body.appendChild(this.toggle);
    document.body.appendChild(this.root);
    this.show(window.innerWidth >= 700);
    this.refresh();
  }

  Panel.prototype.show = function (shown) {
    this.root.hidden = !shown;
    this.toggle.setAttribute('aria-expanded', String(shown));
    document.body.classList.toggle('panel-shown', shown);
  };

  Panel.prototype.say = function (message, isError) {
    this.status.textContent = message;
    this.status.className = isError ? 'error' : '';
  };

  // Sets an option as the command line reads it; shows the command line's message when refused.
  Panel.prototype.set = function (name, value) {
    var error = this.v.setOption(name, value);
    this.say(error, error !== '');
    this.refresh(true);
    return error === '';
  };

  Panel.prototype.command = function (name) {
    this.v.command(name);
    this.say('');
    this.refresh(true);
  };

  Panel.prototype.section = function (title, rows) {
    var details = element('details', {}, [element('summary', {text: title}),
      element('div', {class: 'rows'}, rows)]);
    this.sections[title] = details;
    return details;
  };

  // One setting's row: a switch, a choice, or a number with a slider where it has limits.
  Panel.prototype.control = function (c) {
    var self = this;
    var label = element('label', {text: c.label + (c.unit ? ' (' + c.unit + ')' : ''),
      title: c.help});
    var row = element('div', {class: 'row', title: c.help}, [label]);
    if (c.kind === 'switch') {
      var box = element('input', {type: 'checkbox', onchange: function () {
        self.set(c.name, box.checked ? 'on' : 'off');
      }});
      label.prepend(box);
      row.className = 'row switch';
      this.inputs[c.name] = {element: box, set: function (value) { box.checked = value === 'on'; }};
      return row;
    }
    if (c.kind === 'choice') {
      var select = element('select', {onchange: function () { self.set(c.name, select.value); }},
        c.choices.map(function (w) { return element('option', {value: w, text: w}); }));
      row.appendChild(select);
      this.inputs[c.name] = {element: select, set: function (value) {
        if (c.choices.indexOf(value) < 0 && !select.querySelector('option[value=""]')) {
          select.prepend(element('option', {value: '', text: value || '\u2014', disabled: ''}));
        }
        select.value = c.choices.indexOf(value) >= 0 ? value : '';
      }};
      return row;
    }
    var number = element('input', {type: 'number', step: c.kind === 'whole' ? '1' : 'any',
      inputmode: c.kind === 'whole' ? 'numeric' : 'decimal',
      onchange: function () { self.set(c.name, number.value); }});
    if (c.min !== undefined) { number.min = c.min; }
    if (c.max !== undefined) { number.max = c.max; }
    var slider = null;
    if (c.min !== undefined && c.max !== undefined && c.max - c.min <= 100000) {
      var pending = null;
      slider = element('input', {type: 'range', min: c.min, max: c.max, step: stepOf(c),
        oninput: function () {
          number.value = slider.value;
          // At most one change an animation frame while the slider is dragged.
          if (pending === null) {
            pending = requestAnimationFrame(function () {
              pending = null;
              self.set(c.name, slider.value);
            });
          }
        }});
      row.appendChild(slider);
    }
    row.appendChild(number);
    this.inputs[c.name] = {element: number, set: function (value) {
      if (document.activeElement !== number) { number.value = value; }
      if (slider && document.activeElement !== slider) { slider.value = value; }
    }};
    return row;
  };

  Panel.prototype.runRow = function () {
    var self = this;
    this.startStop = button('Stop', function () { self.command('start-stop'); }, 'Space');
    this.clock = element('span', {class: 'clock'});
    return element('div', {class: 'buttons run'}, [this.startStop,
      button('Step', function () { self.v.step(1); self.refresh(true); }, 'One frame'),
      button('Restart', function () { self.v.restart(); self.refresh(true); },
        'The flock set up again from the settings as they stand, with the same seed'),
      this.clock]);
  };

  Panel.prototype.gustSection = function () {
    var self = this;
    function field(label, value, title) {
      var input = element('input', {type: 'number', step: 'any', value: value});
      return {input: input, row: element('div', {class: 'row', title: title},
        [element('label', {text: label}), input])};
    }
    var duration = field('Duration (s)', 5, 'Above 0');
    var speed = field('Speed', 150, 'World units per second, 0 or more');
    var heading = field('Heading (degrees)', 90, '0 along -z, 90 along +x');
    var climb = field('Climb (degrees)', 0, '-90..90');
    var text = element('input', {type: 'text', placeholder: 'AT_S,DURATION_S,SPEED,HEADING[,CLIMB[,X,Y,Z,RADIUS]]',
      spellcheck: 'false'});
    this.gustList = element('ul', {class: 'gusts'});
    return this.section('Gust', [duration.row, speed.row, heading.row, climb.row,
      element('div', {class: 'buttons'}, [
        button('Blow now', function () {
          var now = self.v.state().seconds;
          self.set('gust', [now, duration.input.value, speed.input.value, heading.input.value,
            climb.input.value].join(','));
        }, 'A gust from now, as --gust schedules one'),
        button('From the camera', function () { self.command('release-gust'); },
          'Ctrl+G: 5 s at 150 along where the camera looks')]),
      element('div', {class: 'row'}, [element('label', {text: '--gust'}), text]),
      element('div', {class: 'buttons'}, [button('Schedule', function () {
        if (self.set('gust', text.value)) { text.value = ''; }
      }, 'A gust as --gust takes it: from AT_S simulated seconds')]),
      this.gustList]);
  };

  Panel.prototype.cameraSection = function () {
    var self = this;
    function cmd(label, name, key) {
      return button(label, function () { self.command(name); }, key);
    }
    this.cameraText = element('div', {class: 'readout'});
    return this.section('Camera', [this.cameraText,
      element('div', {class: 'buttons'}, [cmd('Landscape', 'to-landscape', 'NumPad /'),
        cmd('Boid', 'to-boid', 'NumPad *'), cmd('\u25c0', 'previous-flyer', 'Delete: previous flyer'),
        cmd('\u25b6', 'next-flyer', 'Insert: next flyer'), cmd('Predator', 'follow-predator', 'Ctrl+F'),
        cmd('Orbit', 'orbit', 'Shift+O')]),
      element('div', {class: 'buttons'}, [cmd('Above', 'from-above', 'NumPad 5'),
        cmd('N', 'north', 'NumPad 8'), cmd('E', 'east', 'NumPad 6'), cmd('S', 'south', 'NumPad 2'),
        cmd('W', 'west', 'NumPad 4'), cmd('Centre', 'centre-rotation', 'Home')]),
      element('p', {class: 'note', text: 'Drag to turn (up and down: nearer and farther), ' +
        'right-drag to raise, wheel to zoom; one finger turns and raises, two pinch.'})]);
  };

  Panel.prototype.filesSection = function () {
    var self = this;
    var picker = element('input', {type: 'file', accept: '.ini', hidden: '', onchange: function () {
      var file = picker.files[0];
      picker.value = '';
      if (!file) { return; }
      file.text().then(function (text) {
        var error = self.v.load(text, file.name);
        self.say(error ? error : 'Loaded ' + file.name, error !== '');
        self.refresh(true);
      });
    }});
    return this.section('Configuration', [element('div', {class: 'buttons'}, [
      button('Save', function () { self.save(); }, 'The flock as the window saves it (.ini)'),
      button('Load', function () { picker.click(); }, 'A configuration file, as the window loads one'),
      picker])]);
  };

  Panel.prototype.save = function () {
    var state = this.v.state();
    var blob = new Blob([this.v.configuration()], {type: 'text/plain'});
    var a = element('a', {href: URL.createObjectURL(blob),
      download: 'volarium-' + state.values.seed + '-' + state.frame + '.ini'});
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  };

  Panel.prototype.linkSection = function () {
    var self = this;
    this.link = element('input', {type: 'text', readonly: '', class: 'link'});
    this.linkNote = element('p', {class: 'note'});
    function copy(text, what) {
      var done = function () { self.say(what + ' copied'); };
      if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(text).then(done, function () { self.say('Cannot copy', true); });
      } else {
        var area = element('textarea', {});
        area.value = text;
        document.body.appendChild(area);
        area.select();
        document.execCommand('copy');
        area.remove();
        done();
      }
    }
    return this.section('Link', [this.link, this.linkNote, element('div', {class: 'buttons'}, [
      button('Copy link', function () { copy(self.link.value, 'Link'); },
        'This flock: its seed and every setting'),
      button('Copy command line', function () { copy(self.state.commandLine, 'Command line'); },
        'The same flock without a window')])]);
  };

  Panel.prototype.keysSection = function () {
    var keys = [['Space', 'start, stop'], ['Tab', 'this panel'], ['Shift+S', 'the chart'],
      ['Arrows, PgUp, PgDown', 'camera'], ['Home, End', 'centre, change view'],
      ['Ins, Del', 'next, previous flyer'], ['NumPad / * 5 8 6 2 4', 'camera views'],
      ['Shift+O', 'orbit'], ['= -', 'a flyer more, less'], ['F5..F8, Shift+F5', 'drawing mode'],
      ['Shift+F1..F3', 'numbers'], ['1 2 3', 'flyer colour'], ['6 7 8, Shift+N', 'landscape'],
      ['F9..F12', 'wireframe, shading'], ['Shift+0..5', 'structure'],
      ['Shift+R, Shift+F', 'random, flat heights'], ['Shift+A', 'animate sea'],
      ['Ctrl+C A S V R I', 'behaviour'], ['Shift+V, Shift+L', 'drawing aids'],
      ['Ctrl+P, Ctrl+Shift+P', 'add, remove predator'], ['Ctrl+F', 'follow predator'],
      ['Ctrl+G', 'gust'], ['F4, Shift+F4', 'attributes, predators']];
    return this.section('Keys', [element('dl', {class: 'keys'}, [].concat.apply([], keys.map(
      function (k) { return [element('dt', {text: k[0]}), element('dd', {text: k[1]})]; })))]);
  };

  // The panel shows the page as it stands: each setting that is not being edited, the clock,
  // the camera, the command line and the link.
  Panel.prototype.refresh = function () {
    var s = this.v.state();
    if (!s) { return; }
    this.state = s;
    var self = this;
    Object.keys(this.inputs).forEach(function (name) {
      if (name in s.values) { self.inputs[name].set(s.values[name]); }
    });
    this.startStop.textContent = s.running ? 'Stop' : 'Start';
    this.clock.textContent = 'frame ' + s.frame + ', ' + s.seconds.toFixed(1) + ' s, ' +
      s.flyers + (s.flyers === 1 ? ' flyer' : ' flyers') +
      (s.predators ? ', ' + s.predators + (s.predators === 1 ? ' predator' : ' predators') : '');
    var c = s.camera;
    this.cameraText.textContent = c.target + (c.orbiting ? ' (orbiting)' : '') + ' \u2014 Distance ' +
      c.distance + ', Elevation ' + c.elevation + ', Rotation ' + c.rotation;
    var gusts = s.gusts.map(function (g) { return element('li', {text: '--gust ' + g}); });
    this.gustList.replaceChildren.apply(this.gustList, gusts);
    document.getElementById('command-line').textContent = s.commandLine;
    this.link.value = location.origin + location.pathname + s.query;
    this.linkNote.textContent = s.loaded ? 'The flyers stand where ' + s.loaded + ' put them, ' +
      'which neither the link nor the command line holds: they give the settings alone.' : '';
  };

  // The statistics --stats writes, charted live as the window's Flock Statistics chart reads
  // them: shares on 0..1 at the left, counts and distances on axes of their own at the right.
  function Chart() {
    var self = this;
    this.box = element('div', {id: 'chart', hidden: ''});
    document.body.appendChild(this.box);
    this.setUps = -1;
    this.columns = [];
    this.data = [];
    this.plot = null;
    new ResizeObserver(function () { self.fit(); }).observe(this.box);
  }

  Chart.kept = 3600;  // simulated seconds shown at most
  Chart.shown = ['polarization', 'milling', 'largest_group_share', 'groups',
    'mean_nearest_neighbour'];
  Chart.colours = ['#d62728', '#1f77b4', '#2ca02c', '#9467bd', '#ff7f0e', '#8c564b', '#e377c2',
    '#17becf', '#bcbd22', '#7f7f7f'];

  Chart.scaleOf = function (column) {
    if (/^(polarization|milling|largest_group_share)$/.test(column)) { return 'share'; }
    if (/(speed|neighbour|nearest)$/.test(column)) { return 'units'; }
    return 'count';
  };

  Chart.prototype.toggle = function (shown) {
    this.box.hidden = shown === undefined ? !this.box.hidden : !shown;
    this.fit();
  };

  Chart.prototype.fit = function () {
    if (this.plot && !this.box.hidden) {
      this.plot.setSize({width: this.box.clientWidth, height: Math.max(120, this.box.clientHeight - 60)});
    }
  };

  function axis(options) {
    return Object.assign({stroke: '#fff', labelSize: 16, labelFont: '11px system-ui, sans-serif',
      font: '10px system-ui, sans-serif', grid: {stroke: 'rgba(255,255,255,0.15)'}}, options);
  }

  Chart.prototype.build = function () {
    if (this.plot) { this.plot.destroy(); }
    var series = [{label: 'time (s)'}];
    this.columns.slice(1).forEach(function (column, i) {
      series.push({label: column, scale: Chart.scaleOf(column), show: Chart.shown.indexOf(column) >= 0,
        stroke: Chart.colours[i % Chart.colours.length], width: 1.5, spanGaps: false});
    });
    this.plot = new uPlot({
      width: this.box.clientWidth || 400, height: 160, series: series, legend: {live: false},
      cursor: {drag: {x: false, y: false}},
      scales: {x: {time: false}, share: {range: [0, 1]}},
      axes: [axis({label: 'simulated seconds'}), axis({scale: 'share', label: 'share'}),
        axis({scale: 'count', side: 1, label: 'count', grid: {show: false}}),
        axis({scale: 'units', side: 1, label: 'world units', grid: {show: false}})],
    }, this.data, this.box);
    this.fit();
  };

  Chart.prototype.add = function (taken) {
    var self = this;
    if (taken.setUps !== this.setUps) {
      // A flock set up again starts its statistics again.
      this.setUps = taken.setUps;
      this.columns = [];
      this.data = [];
    }
    if (!taken.rows.length) { return; }
    var rebuild = !this.plot;
    taken.rows.forEach(function (row) {
      Object.keys(row).forEach(function (column) {
        if (self.columns.indexOf(column) < 0) {
          // A predator added brings a column: earlier rows had none.
          self.columns.push(column);
          self.data.push(self.data.length ? self.data[0].map(function () { return null; }) : []);
          rebuild = true;
        }
      });
      self.columns.forEach(function (column, i) {
        self.data[i].push(column in row ? row[column] : null);
      });
    });
    if (this.data[0].length > Chart.kept) {
      this.data = this.data.map(function (d) { return d.slice(d.length - Chart.kept); });
    }
    if (rebuild) { this.build(); } else { this.plot.setData(this.data); }
  };

  // The window's key for a key event, named as its menus name it: "Ctrl+Shift+P", "Num+8".
  function keyName(e) {
    var named = {Space: 'Space', ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left',
      ArrowRight: 'Right', PageUp: 'PgUp', PageDown: 'PgDown', Home: 'Home', End: 'End',
      Delete: 'Del', Insert: 'Ins', Equal: '=', Minus: '-', NumpadAdd: '=', NumpadSubtract: '-',
      BracketLeft: '[', BracketRight: ']', Tab: 'Tab', Escape: 'Esc'};
    var code = e.code || '';
    var name = named[code];
    if (!name && /^Numpad[0-9]$/.test(code)) { return 'Num+' + code.slice(6); }
    if (code === 'NumpadDivide') { return 'Num+/'; }
    if (code === 'NumpadMultiply') { return 'Num+*'; }
    if (!name && /^Key[A-Z]$/.test(code)) { name = code.slice(3); }
    if (!name && /^Digit[0-9]$/.test(code)) { name = code.slice(5); }
    if (!name && /^F[0-9]{1,2}$/.test(code)) { name = code; }
    if (!name) { return ''; }
    return (e.ctrlKey || e.metaKey ? 'Ctrl+' : '') + (e.shiftKey ? 'Shift+' : '') +
      (e.altKey ? 'Alt+' : '') + name;
  }

  // The camera by mouse, as the window's view turns it, and by touch.
  function watchPointer(canvas, panel) {
    var v = panel.v;
    var pointers = {};
    var rest = {r: 0, e: 0, d: 0};
    // Whole slider steps, the fractions carried to the next move.
    function turn(r, e, d) {
      rest.r += r; rest.e += e; rest.d += d;
      var steps = [Math.trunc(rest.r), Math.trunc(rest.e), Math.trunc(rest.d)];
      rest.r -= steps[0]; rest.e -= steps[1]; rest.d -= steps[2];
      if (steps[0] || steps[1] || steps[2]) { v.turnCamera(steps[0], steps[1], steps[2]); }
    }
    function spread() {
      var p = Object.keys(pointers).map(function (id) { return pointers[id]; });
      return p.length === 2 ? Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y) : 0;
    }
    canvas.style.touchAction = 'none';
    canvas.addEventListener('pointerdown', function (e) {
      canvas.setPointerCapture(e.pointerId);
      pointers[e.pointerId] = {x: e.clientX, y: e.clientY};
      canvas.focus();
    });
    canvas.addEventListener('pointermove', function (e) {
      var p = pointers[e.pointerId];
      if (!p) { return; }
      var dx = e.clientX - p.x;
      var dy = e.clientY - p.y;
      var before = spread();
      p.x = e.clientX;
      p.y = e.clientY;
      if (e.pointerType === 'mouse') {
        // The left button turns and zooms, the right raises and lowers, as in the window.
        if (e.buttons & 1) { turn(dx, 0, 3 * dy); }
        if (e.buttons & 2) { turn(0, -dy, 0); }
      } else if (Object.keys(pointers).length === 1) {
        turn(dx, -dy, 0);
      } else if (Object.keys(pointers).length === 2) {
        turn(0, 0, -3 * (spread() - before));
      }
      panel.refresh();
    });
    function up(e) { delete pointers[e.pointerId]; }
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('wheel', function (e) {
      e.preventDefault();
      var lines = e.deltaMode === 1 ? 33 : e.deltaMode === 2 ? 400 : 1;
      // A notch of 100 pixels moves the distance slider as an arrow key does.
      turn(0, 0, e.deltaY * lines / 4);
      panel.refresh();
    }, {passive: false});
  }

  function watchKeys(panel, chart) {
    document.addEventListener('keydown', function (e) {
      var target = e.target;
      if (target && /^(INPUT|SELECT|TEXTAREA|BUTTON)$/.test(target.tagName)) { return; }
      var key = keyName(e);
      if (!key) { return; }
      var section = {F4: 'Flight attributes', 'Shift+F4': 'Predators', F1: 'Keys'}[key];
      if (key === 'Tab') {
        panel.show(panel.root.hidden);
      } else if (key === 'Shift+S') {
        chart.toggle();
      } else if (section) {
        panel.show(true);
        panel.sections[section].open = true;
        panel.sections[section].scrollIntoView();
      } else if (key === 'Ctrl+C' && String(window.getSelection())) {
        return;  // the browser's copy of what is selected
      } else if (!panel.v.key(key)) {
        return;
      }
      e.preventDefault();
      panel.refresh();
    });
  }

  function startPanel() {
    var v = window.volarium;
    if (!v || !Module._volarium_state) { return; }
    addCalls(v);
    if (!v.state()) { return; }  // help, the version, or no flock to fly
    var panel = new Panel(v);
    var chart = new Chart();
    chart.toggle(window.innerWidth >= 900);
    var chartButton = element('button', {id: 'chart-toggle', type: 'button', text: 'Chart',
      title: 'Flock statistics (Shift+S)', onclick: function () { chart.toggle(); }});
    panel.root.querySelector('.run').appendChild(chartButton);
    watchPointer(Module.canvas, panel);
    watchKeys(panel, chart);
    var last = 0;
    (function tick(now) {
      chart.add(v.takeStatistics());
      if (now - last > 250) {
        last = now;
        panel.refresh();
      }
      requestAnimationFrame(tick);
    })(0);
  }

  // Once every call of the page's has run after the program's start, whatever their order.
  Module.postRun.push(function () { Promise.resolve().then(startPanel); });
})();

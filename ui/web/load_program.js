// Runs in the page's head, before the browser reads the rest of the page: starts compiling the
// program's WebAssembly, which the page carries gzip-compressed as base64 text, so that the
// compilation runs beside the parsing instead of after it. The program's script at the end of
// the page takes the compiled module through emscripten's instantiateWasm hook. A failure here
// reaches the start message's onAbort, which the page has by then.
//
// It also marks the points of the start-up in the page's performance timeline, for the
// benchmark: the module compiled, the fonts loading and loaded, the pictures in view decoded,
// the program started and its first frame on the screen.
//
// Plain old JavaScript, so that an old browser gets as far as the start message's explanation.
(function () {
    'use strict';
    function mark(name) {
        if (window.performance && performance.mark)
            performance.mark(name);
    }

    function decodeBase64(text) {
        var binary = atob(text);
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // The whole stream in one piece. Only promises drive it, so it is unpacked before the parser
    // goes on; a Blob's stream or a Response waited for tasks of their own, which came only after
    // the parser had read the whole page.
    function readAll(stream) {
        var reader = stream.getReader();
        var chunks = [];
        var size = 0;
        function next() {
            return reader.read().then(function (read) {
                if (!read.done) {
                    chunks.push(read.value);
                    size += read.value.length;
                    return next();
                }
                var whole = new Uint8Array(size);
                for (var i = 0, at = 0; i < chunks.length; at += chunks[i].length, ++i)
                    whole.set(chunks[i], at);
                return whole;
            });
        }
        return next();
    }

    var compiled = new Promise(function (resolve) {
        mark('module-compile-start');
        var packed = decodeBase64(document.getElementById('ProgramCode').textContent);
        var source = new ReadableStream({
            start: function (controller) {
                controller.enqueue(packed);
                controller.close();
            }
        });
        resolve(readAll(source.pipeThrough(new DecompressionStream('gzip'))));
    }).then(function (bytes) {
        return WebAssembly.compile(bytes);
    });
    // Reported once the program's script asks for the module, not before.
    compiled.then(function () { mark('module-compiled'); }, function () {});

    var Module = window.Module || (window.Module = {});
    Module.instantiateWasm = function (imports, receive) {
        compiled.then(function (module) {
            return WebAssembly.instantiate(module, imports).then(function (instance) {
                return { instance: instance, module: module };
            });
        }).then(function (loaded) {
            receive(loaded.instance, loaded.module);
        }, function (reason) {
            if (Module.onAbort)
                Module.onAbort(reason);
            // Left unhandled, so the browser reports it as any other failed start.
            throw reason;
        });
        return {};
    };
    Module.onRuntimeInitialized = function () { mark('program-start'); };

    if (document.fonts && document.fonts.addEventListener) {
        document.fonts.addEventListener('loading', function () { mark('fonts-loading'); });
        document.fonts.addEventListener('loadingdone', function () { mark('fonts-loaded'); });
    }
    // The pictures in view, decoded beside the program's start rather than at the first paint;
    // the finer ones are not among them until the page shows a picture enlarged.
    document.addEventListener('DOMContentLoaded', function () {
        var shown = [];
        var pictures = document.querySelectorAll('img');
        for (var i = 0; i < pictures.length; ++i)
            if (pictures[i].offsetParent !== null && pictures[i].decode)
                shown.push(pictures[i].decode().catch(function () {}));
        mark('pictures-decode-start');
        Promise.all(shown).then(function () { mark('pictures-decoded'); });
    });
    // The first frame that shows the readings: the frame after the program's own mark.
    if (window.PerformanceObserver) {
        var observer = new PerformanceObserver(function (list) {
            if (list.getEntriesByName('first-readings').length === 0)
                return;
            observer.disconnect();
            requestAnimationFrame(function () {
                setTimeout(function () { mark('first-frame'); }, 0);
            });
        });
        try {
            observer.observe({ entryTypes: ['mark'] });
        } catch (error) {
            // No marks to watch in this browser: no frame mark either.
        }
    }
})();

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Bluetooth is the latest version</source>
        <translation>El firmware Bluetooth ya está actualizado.</translation>
    </message>
    <message>
        <source>Mainboard is the latest version</source>
        <translation>El firmware de la placa base ya está actualizado.</translation>
    </message>
    <message>
        <source>Mainboard is being updated, 
bluetooth need update next time</source>
        <translation>Se está actualizando la placa base.
Actualice el Bluetooth la próxima vez.</translation>
    </message>
    <message>
        <source>Bluetooth is being updated, 
mainboard need update next time</source>
        <translation>Se está actualizando el Bluetooth.
Actualice la placa base la próxima vez.</translation>
    </message>
</context>
<context>
    <name>ButtonShortcut</name>
    <message>
        <source>Alt+R</source>
        <comment>Reset</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Advance</comment>
        <translation>Alt+O</translation>
    </message>
    <message>
        <source>Alt+X</source>
        <comment>Exit</comment>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Alt+S</source>
        <comment>See default layout</comment>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Use last config</comment>
        <translation>Alt+G</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>Lock Fn</comment>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>Alt+O</source>
        <comment>OK</comment>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <comment>Reload</comment>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Clear all</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Clear</comment>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <comment>Key combination</comment>
        <translation>Alt+C</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <comment>Back</comment>
        <translation>Alt+S</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <comment>Done</comment>
        <translation>Alt+L</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <comment>File</comment>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>Alt+U</source>
        <comment>Update from file</comment>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <comment>Automatic update</comment>
        <translation>Alt+U</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <comment>Config</comment>
        <translation>Alt+C</translation>
    </message>
</context>
<context>
    <name>ExitDialog</name>
    <message>
        <source>Exit</source>
        <translation>Completado</translation>
    </message>
</context>
<context>
    <name>FirmwareDialog</name>
    <message>
        <source>Firmware / Layout</source>
        <translation>Firmware / Distribución del teclado</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation>Enviar archivo</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Distribución del teclado</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Configurar</translation>
    </message>
</context>
<context>
    <name>FirmwareVersions</name>
    <message>
        <source>Firmware Versions:Unknown</source>
        <translation>Versiones del firmware: desconocidas</translation>
    </message>
    <message>
        <source>Firmware Versions:
Bluetooth-%1
Mainboard-%2</source>
        <translation>Versiones del firmware:
Bluetooth-%1
Placa base-%2</translation>
    </message>
</context>
<context>
    <name>GaugeAccessible</name>
    <message>
        <source>%1 clicks, lock at %2</source>
        <translation>%1 clics, bloqueo en %2</translation>
    </message>
</context>
<context>
    <name>GaugePainter</name>
    <message>
        <source>clicked</source>
        <translation>pulsado</translation>
    </message>
    <message>
        <source>times</source>
        <translation>veces</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source> up arrow </source>
        <translation> flecha arriba </translation>
    </message>
    <message>
        <source> down arrow </source>
        <translation> flecha abajo </translation>
    </message>
    <message>
        <source> left arrow </source>
        <translation> flecha izquierda </translation>
    </message>
    <message>
        <source> right arrow </source>
        <translation> flecha derecha </translation>
    </message>
    <message>
        <source> home arrow </source>
        <translation> Inicio </translation>
    </message>
    <message>
        <source> marker </source>
        <translation> marcador </translation>
    </message>
    <message>
        <source>Model key %1: %2, held</source>
        <translation>Tecla del modelo %1: %2, mantenida</translation>
    </message>
    <message>
        <source>Model key %1: %2</source>
        <translation>Tecla del modelo %1: %2</translation>
    </message>
    <message>
        <source>Custom key %1: %2</source>
        <translation>Tecla personalizada %1: %2</translation>
    </message>
    <message>
        <source>102nd</source>
        <translation>Tecla adicional</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Marcador</translation>
    </message>
    <message>
        <source>no codes</source>
        <translation>sin códigos</translation>
    </message>
    <message>
        <source>Model key %1</source>
        <translation>Tecla del modelo %1</translation>
    </message>
    <message>
        <source>Custom key %1</source>
        <translation>Tecla personalizada %1</translation>
    </message>
    <message>
        <source>Custom key %1, %2: %3</source>
        <translation>Tecla personalizada %1, %2: %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>KeyboardState</name>
    <message>
        <source>Keyboard connected</source>
        <translation>Teclado conectado</translation>
    </message>
    <message>
        <source>No keyboard connected</source>
        <translation>Ningún teclado conectado</translation>
    </message>
</context>
<context>
    <name>LastLayoutConfig</name>
    <message>
        <source>%1 The keys were left as they were.</source>
        <translation>%1 Las teclas se han dejado como estaban.</translation>
    </message>
    <message>
        <source>The last configuration could not be read: %1</source>
        <translation>No se pudo leer la última configuración: %1</translation>
    </message>
    <message>
        <source>The last configuration %1 is damaged: %2.</source>
        <translation>La última configuración %1 está dañada: %2.</translation>
    </message>
    <message>
        <source>%1 It was not loaded: %2 is shown with no key remapped.</source>
        <translation>%1 No se cargó: se muestra %2 sin ninguna tecla reasignada.</translation>
    </message>
</context>
<context>
    <name>LayoutDialog</name>
    <message>
        <source>Layout</source>
        <translation>Distribución del teclado</translation>
    </message>
    <message>
        <source>Layout modle:</source>
        <translation>Distribución:</translation>
    </message>
    <message>
        <source>See default layout</source>
        <translation>Ver distribución predeterminada</translation>
    </message>
    <message>
        <source>Use last config</source>
        <translation>Cargar última config.</translation>
    </message>
    <message>
        <source>Lock Fn</source>
        <translation>Bloq Fn</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modelo:</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Personalizada:</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Key combination</source>
        <translation>Combinación</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Rename bluetooth:</source>
        <translation>Nombre Bluetooth:</translation>
    </message>
    <message>
        <source>Rename USB:</source>
        <translation>Nombre USB:</translation>
    </message>
</context>
<context>
    <name>LayoutTexts</name>
    <message>
        <source>Key %1 has more than %2 codes.</source>
        <translation>La tecla %1 tiene más de %2 códigos.</translation>
    </message>
    <message>
        <source>%1 keys are remapped; the configuration holds %2 at most.</source>
        <translation>Hay %1 teclas reasignadas; la configuración admite %2 como máximo.</translation>
    </message>
    <message>
        <source>The remapped keys need %1 bytes; the configuration holds %2. Remove some codes and try again.</source>
        <translation>Las teclas reasignadas necesitan %1 bytes; la configuración admite %2. Quite algunos códigos e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>the file has %1 bytes; only the first 4096 are a layout configuration</source>
        <translation>el archivo tiene %1 bytes; solo los primeros 4096 son una distribución del teclado</translation>
    </message>
    <message>
        <source>the magic number is 0x%1, not 0xABCD1234</source>
        <translation>el número mágico es 0x%1 en lugar de 0xABCD1234</translation>
    </message>
    <message>
        <source>the record counts are %1 and %2, not 8 and 104</source>
        <translation>los recuentos de registros son %1 y %2 en lugar de 8 y 104</translation>
    </message>
    <message>
        <source>the Bluetooth name length is %1, above 16</source>
        <translation>la longitud del nombre Bluetooth es %1, mayor que 16</translation>
    </message>
    <message>
        <source>n is %1; at most 104 keys are remapped, so only 104 headers were read</source>
        <translation>n es %1; como máximo se reasignan 104 teclas, así que solo se leyeron 104 cabeceras</translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a code that no key sends under %1; skipped with their codes</source>
        <translation>
            <numerusform>%n cabecera de reasignación indica un código que ninguna tecla envía con %1; se omitió con sus códigos</numerusform>
            <numerusform>%n cabeceras de reasignación indican un código que ninguna tecla envía con %1; se omitieron con sus códigos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n key(s) have more than 32 codes; the first 32 were kept</source>
        <translation>
            <numerusform>%n tecla tiene más de 32 códigos; se conservaron los 32 primeros</numerusform>
            <numerusform>%n teclas tienen más de 32 códigos; se conservaron los 32 primeros</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n code list(s) run past the end of the file; cut there</source>
        <translation>
            <numerusform>%n lista de códigos sobrepasa el final del archivo; se cortó allí</numerusform>
            <numerusform>%n listas de códigos sobrepasan el final del archivo; se cortaron allí</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n remap header(s) name a key that an earlier header named; the later one counts</source>
        <translation>
            <numerusform>%n cabecera de reasignación indica una tecla ya indicada por una cabecera anterior; cuenta la última</numerusform>
            <numerusform>%n cabeceras de reasignación indican una tecla ya indicada por una cabecera anterior; cuenta la última</numerusform>
        </translation>
    </message>
    <message>
        <source>the file has %1 bytes of 4096</source>
        <translation>el archivo tiene %1 de 4096 bytes</translation>
    </message>
    <message>
        <source>the file has %1 bytes; a layout file has at most %2</source>
        <translation>el archivo tiene %1 bytes; un archivo de distribución tiene %2 como máximo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs more than 16 bytes in this locale&apos;s code page</source>
        <translation>&quot;%1&quot; necesita más de 16 bytes en la página de códigos de esta configuración regional</translation>
    </message>
    <message>
        <source>its key records are those of no built-in layout</source>
        <translation>sus registros de teclas no son los de ninguna distribución integrada</translation>
    </message>
    <message>
        <source>its key records are not those of %1 but of %2</source>
        <translation>sus registros de teclas no son los de %1 sino los de %2</translation>
    </message>
    <message>
        <source>byte %1 is 0x%2, where a layout file would give back 0x%3</source>
        <translation>el byte %1 es 0x%2, donde un archivo de distribución devolvería 0x%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a JSON %2</source>
        <translation>&quot;%1&quot; debe ser un %2 de JSON</translation>
    </message>
    <message>
        <source>unknown member &quot;%1&quot;</source>
        <translation>miembro desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is missing</source>
        <translation>falta &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: key %2 shows &quot;%3&quot; under %4</source>
        <translation>&quot;%1&quot;: la tecla %2 muestra &quot;%3&quot; en %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has %2 characters; a name has at most 16</source>
        <translation>&quot;%1&quot; tiene %2 caracteres; un nombre tiene 16 como máximo</translation>
    </message>
    <message>
        <source>a layout file is one JSON object</source>
        <translation>un archivo de distribución es un objeto JSON</translation>
    </message>
    <message>
        <source>this is not a layout file: &quot;format&quot; is &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation>no es un archivo de distribución: &quot;format&quot; es &quot;%1&quot;, no &quot;%2&quot;</translation>
    </message>
    <message>
        <source>format version %1 is unknown; this program reads version %2</source>
        <translation>la versión de formato %1 es desconocida; este programa lee la versión %2</translation>
    </message>
    <message>
        <source>unknown layout &quot;%1&quot;; the layouts are %2</source>
        <translation>distribución &quot;%1&quot; desconocida; las distribuciones son %2</translation>
    </message>
    <message>
        <source>key %1 is given twice, first on line %2</source>
        <translation>la tecla %1 aparece dos veces, primero en la línea %2</translation>
    </message>
    <message>
        <source>no key is numbered %1; the numbers beside the keys run 1-111</source>
        <translation>ninguna tecla tiene el número %1; los números junto a las teclas van del 1 al 111</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, which cannot be remapped</source>
        <translation>la tecla %1 es una tecla de función del fabricante, que no se puede reasignar</translation>
    </message>
    <message>
        <source>key %1 has no codes; a key without codes is not remapped, so leave it out</source>
        <translation>la tecla %1 no tiene códigos; una tecla sin códigos no está reasignada, omítala</translation>
    </message>
    <message>
        <source>key %1 has %2 codes; a key holds at most %3</source>
        <translation>la tecla %1 tiene %2 códigos; una tecla admite %3 como máximo</translation>
    </message>
    <message>
        <source>key %1 is a vendor-function key, whose code cannot be assigned</source>
        <translation>la tecla %1 es una tecla de función del fabricante, cuyo código no se puede asignar</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>this is not JSON: %1</source>
        <translation>no es JSON: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice</source>
        <translation>&quot;%1&quot; aparece dos veces</translation>
    </message>
</context>
<context>
    <name>MainDialog</name>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Opciones avanzadas</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>clicks before locking</source>
        <translation>pulsaciones antes del bloqueo</translation>
    </message>
</context>
<context>
    <name>OutcomeTexts</name>
    <message>
        <source>completed: the keyboard accepted all %1 bytes</source>
        <translation>completado: el teclado aceptó los %1 bytes</translation>
    </message>
    <message>
        <source>no keyboard connected; nothing was sent</source>
        <translation>no hay ningún teclado conectado; no se envió nada</translation>
    </message>
    <message>
        <source>the keyboard did not accept the image header (status %1); nothing was sent</source>
        <translation>el teclado no aceptó la cabecera de la imagen (estado %1); no se envió nada</translation>
    </message>
    <message>
        <source>the keyboard answered the image header with report ID 0x%1 instead of 0x01; nothing was sent</source>
        <translation>el teclado respondió a la cabecera de la imagen con el ID de informe 0x%1 en lugar de 0x01; no se envió nada</translation>
    </message>
    <message>
        <source>no answer to the image header within %1 ms; nothing was sent</source>
        <translation>sin respuesta a la cabecera de la imagen en %1 ms; no se envió nada</translation>
    </message>
    <message>
        <source>the image is empty: the keyboard accepted its header, and there were no bytes to send after it</source>
        <translation>la imagen está vacía: el teclado aceptó su cabecera y no quedaban bytes por enviar</translation>
    </message>
    <message>
        <source>a report could not be sent; nothing was sent</source>
        <translation>no se pudo enviar un informe; no se envió nada</translation>
    </message>
    <message>
        <source>a report could not be sent after %1 of %2 bytes</source>
        <translation>no se pudo enviar un informe tras %1 de %2 bytes</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1; nothing was sent</source>
        <translation>el teclado rechazó el bloque %1; no se envió nada</translation>
    </message>
    <message>
        <source>the keyboard rejected block %1 after %2 of %3 bytes</source>
        <translation>el teclado rechazó el bloque %1 tras %2 de %3 bytes</translation>
    </message>
    <message>
        <source>the keyboard was disconnected; nothing was sent</source>
        <translation>el teclado se desconectó; no se envió nada</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after %1 of %2 bytes</source>
        <translation>el teclado se desconectó tras %1 de %2 bytes</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time; nothing was sent</source>
        <translation>el teclado no respondió a tiempo al bloque %1; no se envió nada</translation>
    </message>
    <message>
        <source>the keyboard did not answer block %1 in time after %2 of %3 bytes</source>
        <translation>el teclado no respondió a tiempo al bloque %1 tras %2 de %3 bytes</translation>
    </message>
    <message>
        <source>stopped; nothing was sent</source>
        <translation>detenido; no se envió nada</translation>
    </message>
    <message>
        <source>stopped after %1 of %2 bytes</source>
        <translation>detenido tras %1 de %2 bytes</translation>
    </message>
    <message>
        <source>the image could not be read; nothing was sent</source>
        <translation>no se pudo leer la imagen; no se envió nada</translation>
    </message>
    <message>
        <source>the image could not be read after %1 of %2 bytes</source>
        <translation>no se pudo leer la imagen tras %1 de %2 bytes</translation>
    </message>
    <message>
        <source>the copy of the image could not be made; nothing was sent</source>
        <translation>no se pudo crear la copia de la imagen; no se envió nada</translation>
    </message>
    <message>
        <source>another transfer to this keyboard is under way; nothing was sent</source>
        <translation>ya hay otra transferencia en curso a este teclado; no se envió nada</translation>
    </message>
    <message>
        <source>the layout file could not be written; nothing was sent</source>
        <translation>no se pudo escribir el archivo de distribución del teclado; no se envió nada</translation>
    </message>
    <message>
        <source>ended for an unknown reason</source>
        <translation>terminado por un motivo desconocido</translation>
    </message>
    <message>
        <source>a report could not be sent after the image header; no image data was sent</source>
        <translation>no se pudo enviar un informe tras la cabecera de la imagen; no se envió ningún dato de la imagen</translation>
    </message>
    <message>
        <source>the keyboard was disconnected during the image header&apos;s exchange; no image data was sent</source>
        <translation>el teclado se desconectó durante el intercambio de la cabecera de la imagen; no se envió ningún dato de la imagen</translation>
    </message>
    <message>
        <source>the keyboard was disconnected after the image header; no image data was sent</source>
        <translation>el teclado se desconectó tras la cabecera de la imagen; no se envió ningún dato de la imagen</translation>
    </message>
    <message>
        <source>stopped during the image header&apos;s exchange; no image data was sent</source>
        <translation>detenido durante el intercambio de la cabecera de la imagen; no se envió ningún dato de la imagen</translation>
    </message>
    <message>
        <source>stopped after the image header; no image data was sent</source>
        <translation>detenido tras la cabecera de la imagen; no se envió ningún dato de la imagen</translation>
    </message>
    <message>
        <source>the keyboard did not take the USB name; nothing of the layout was sent</source>
        <translation>el teclado no aceptó el nombre USB; no se envió nada de la distribución del teclado</translation>
    </message>
</context>
<context>
    <name>TransferMessage</name>
    <message>
        <source>Read file error</source>
        <translation>Error al leer el archivo</translation>
    </message>
    <message>
        <source>Program error. Please try again!</source>
        <translation>Error de grabación. Inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>quellmark::CExit</name>
    <message>
        <source>Success! The window will close in 30s</source>
        <translation>¡Listo! La ventana se cerrará en 30 s.</translation>
    </message>
    <message>
        <source>Done(%1s)</source>
        <translation>Listo (%1 s)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message numerus="yes">
        <source>Closes in %n seconds</source>
        <translation>
            <numerusform>Se cierra en %n segundo</numerusform>
            <numerusform>Se cierra en %n segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Cerrando</translation>
    </message>
</context>
<context>
    <name>quellmark::CFirmware</name>
    <message>
        <source>File:
&lt;%1&gt;</source>
        <translation>Archivo:
&lt;%1&gt;</translation>
    </message>
    <message>
        <source>File not exist!</source>
        <translation>¡El archivo no existe!</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Detenido: %1</translation>
    </message>
    <message>
        <source>Update from file</source>
        <translation>Actualizar desde archivo</translation>
    </message>
    <message>
        <source>Automatic update</source>
        <translation>Actualización automática</translation>
    </message>
    <message>
        <source>Transfer progress</source>
        <translation>Progreso de la transferencia</translation>
    </message>
</context>
<context>
    <name>quellmark::CLayout</name>
    <message>
        <source>Codes of the selected Custom key</source>
        <translation>Códigos de la tecla personalizada elegida</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Distribución del teclado</translation>
    </message>
    <message>
        <source>The picture %1 could not be opened.</source>
        <translation>No se pudo abrir la imagen %1.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>No se pudieron guardar los ajustes: %1</translation>
    </message>
    <message>
        <source>Input arrived the maximum length!</source>
        <translation>¡Se ha alcanzado la longitud máxima de la entrada!</translation>
    </message>
    <message>
        <source>Shows the Custom keys below the layout, to remap keys</source>
        <translation>Muestra las teclas personalizadas bajo la distribución, para reasignar teclas</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>código %1</translation>
    </message>
    <message>
        <source>The layout cannot be saved as a file: %1</source>
        <translation>La distribución no se puede guardar como archivo: %1</translation>
    </message>
    <message>
        <source>The layout could not be saved: %1</source>
        <translation>No se pudo guardar la distribución: %1</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>No se pudo abrir %1: %2</translation>
    </message>
</context>
<context>
    <name>quellmark::CQuellmarkDlg</name>
    <message>
        <source>The transfer stopped: %1</source>
        <translation>La transferencia se detuvo: %1</translation>
    </message>
    <message>
        <source>The transfer did not start: %1</source>
        <translation>La transferencia no se inició: %1</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>Opciones avanzadas</translation>
    </message>
    <message>
        <source>Do you want to upgrade the firmware,
or change the layout?</source>
        <translation>¿Desea actualizar el firmware
o cambiar la distribución del teclado?</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Clicks before locking</source>
        <translation>Pulsaciones antes del bloqueo</translation>
    </message>
</context>
<context>
    <name>quellmark::KeyboardController</name>
    <message>
        <source>Keyboard found but cannot be opened: %1</source>
        <translation>Teclado encontrado, pero no se puede abrir: %1</translation>
    </message>
    <message>
        <source>Keyboard busy with another program&apos;s transfer</source>
        <translation>Teclado ocupado por la transferencia de otro programa</translation>
    </message>
    <message>
        <source>Keyboard busy with a transfer by process %1</source>
        <translation>Teclado ocupado por una transferencia del proceso %1</translation>
    </message>
</context>
<context>
    <name>quellmark::Numbers</name>
    <message>
        <source>,</source>
        <comment>Put between groups of three digits, as in 1,000: the language&apos;s own grouping mark</comment>
        <translation>.</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="UTF-8"?>
<!-- Report definition of the student summary workbook; the same for every data document. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="QN" select="'Q0'"/>

  <xsl:template match="/">
    <xsl:text># student summary workbook
root_[Content_Types].xml.xsl, Session_01data.xml, outrepaired/[Content_Types].xml
root_docProps_app.xml.xsl, Session_01data.xml, outrepaired/docProps/app.xml
root_xl_workbook.xml.xsl, Session_01data.xml, outrepaired/xl/workbook.xml
root_xl_worksheet_sheet1.xsl, Session_01data.xml, outrepaired/xl/worksheets/sheet1.xml
root_xl__rels_workbook.xml.rels.xsl, Session_01data.xml, outrepaired/xl/_rels/workbook.xml.rels
</xsl:text>
  </xsl:template>
</xsl:stylesheet>
